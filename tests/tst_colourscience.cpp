// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "ColourScience.h"

#include <QTest>
#include <array>
#include <cmath>

using namespace ColourScience;

Q_DECLARE_METATYPE(mixer::Rgb)
Q_DECLARE_METATYPE(ColourScience::Notation)
Q_DECLARE_METATYPE(ColourScience::Deficiency)

namespace QTest {
template <>
char *toString(const mixer::Rgb &rgb)
{
    return qstrdup(QByteArray("rgb(" + QByteArray::number(rgb.red) + ", " + QByteArray::number(rgb.green) + ", " +
                              QByteArray::number(rgb.blue) + ")")
                       .constData());
}
} // namespace QTest

namespace {

// A channel given in percent, as the CSS test suite gives its expected colours.
int channel(double percent)
{
    return int(std::lround(percent / 100.0 * 255.0));
}

bool near(double actual, double expected, double tolerance)
{
    return std::fabs(actual - expected) <= tolerance;
}

} // namespace

class TestColourScience : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coordinatesAgainstPublishedValues_data();
    void coordinatesAgainstPublishedValues();
    void formatsAsCssWritesThem_data();
    void formatsAsCssWritesThem();
    void everyWrittenNotationReadsBackToTheSameColour_data();
    void everyWrittenNotationReadsBackToTheSameColour();
    void readsTheOtherFormsCssAllows_data();
    void readsTheOtherFormsCssAllows();
    void refusesWhatNamesNoColour_data();
    void refusesWhatNamesNoColour();
    void gamutMappingKeepsLightnessAndHue_data();
    void gamutMappingKeepsLightnessAndHue();
    void gamutMappingEndsAtWhiteAndBlack();
    void contrastAgainstWcagExamples_data();
    void contrastAgainstWcagExamples();
    void contrastIsNeverRoundedUp_data();
    void contrastIsNeverRoundedUp();
    void nearestNameByOklabDistance_data();
    void nearestNameByOklabDistance();
    void colourVisionSimulation_data();
    void colourVisionSimulation();
};

// Published coordinates: the CSS working group's own tests of lab(), Björn Ottosson's Oklab values of the sRGB
// primaries and the CSS test suite's green. The 8-bit colour of a test given in percent is up to half a step
// away: within a few tenths in Lab.
void TestColourScience::coordinatesAgainstPublishedValues_data()
{
    QTest::addColumn<mixer::Rgb>("rgb");
    QTest::addColumn<bool>("oklab");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("tolerance");

    QTest::newRow("lab green #008000") << mixer::Rgb{0, 128, 0} << false << 46.2775 << -47.5621 << 48.5837 << 0.5;
    QTest::newRow("lab(70 0 70)") << mixer::Rgb{channel(76.62), channel(66.36), channel(5.58)} << false << 70.0 << 0.0
                                  << 70.0 << 0.5;
    QTest::newRow("lab(50 50 0)") << mixer::Rgb{channel(75.62), channel(30.45), channel(47.56)} << false << 50.0 << 50.0
                                  << 0.0 << 0.5;
    QTest::newRow("lab white") << mixer::Rgb{255, 255, 255} << false << 100.0 << 0.0 << 0.0 << 0.01;
    QTest::newRow("lab black") << mixer::Rgb{0, 0, 0} << false << 0.0 << 0.0 << 0.0 << 0.01;
    QTest::newRow("oklab red") << mixer::Rgb{255, 0, 0} << true << 0.627955 << 0.224863 << 0.125846 << 0.0005;
    QTest::newRow("oklab green #00ff00") << mixer::Rgb{0, 255, 0} << true << 0.866440 << -0.233888 << 0.179498
                                         << 0.0005;
    QTest::newRow("oklab blue") << mixer::Rgb{0, 0, 255} << true << 0.452014 << -0.032457 << -0.311528 << 0.0005;
    QTest::newRow("oklab green #008000") << mixer::Rgb{0, 128, 0} << true << 0.51975 << -0.1403 << 0.10768 << 0.0005;
    QTest::newRow("oklab white") << mixer::Rgb{255, 255, 255} << true << 1.0 << 0.0 << 0.0 << 0.0005;
}

void TestColourScience::coordinatesAgainstPublishedValues()
{
    QFETCH(mixer::Rgb, rgb);
    QFETCH(bool, oklab);
    QFETCH(double, L);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, tolerance);

    const Lab lab = LabOf(SrgbOf(rgb));
    const Oklab ok = OklabOf(SrgbOf(rgb));
    const std::array<double, 3> seen = oklab ? std::array{ok.L, ok.a, ok.b} : std::array{lab.L, lab.a, lab.b};
    QVERIFY2(near(seen[0], L, tolerance) && near(seen[1], a, tolerance) && near(seen[2], b, tolerance),
             qPrintable(QStringLiteral("(%1 %2 %3)").arg(seen[0]).arg(seen[1]).arg(seen[2])));
    QCOMPARE(RgbOf(oklab ? SrgbOf(Oklab{L, a, b}) : SrgbOf(Lab{L, a, b})), rgb);
}

void TestColourScience::formatsAsCssWritesThem_data()
{
    QTest::addColumn<mixer::Rgb>("rgb");
    QTest::addColumn<Notation>("notation");
    QTest::addColumn<QString>("text");

    const mixer::Rgb red{255, 0, 0};
    QTest::newRow("hwb red") << red << Notation::Hwb << "hwb(0 0% 0%)";
    QTest::newRow("hwb #ab960a") << mixer::Rgb{171, 150, 10} << Notation::Hwb << "hwb(52.17 3.92% 32.94%)";
    QTest::newRow("hwb grey") << mixer::Rgb{128, 128, 128} << Notation::Hwb << "hwb(0 50.2% 49.8%)";
    QTest::newRow("lab white") << mixer::Rgb{255, 255, 255} << Notation::Lab << "lab(100 0 0)";
    QTest::newRow("lab black") << mixer::Rgb{0, 0, 0} << Notation::Lab << "lab(0 0 0)";
    QTest::newRow("lab red") << red << Notation::Lab << "lab(54.29 80.8 69.89)";
    QTest::newRow("oklch red") << red << Notation::Oklch << "oklch(0.62796 0.25768 29.234)";
    QTest::newRow("oklch grey, hue 0") << mixer::Rgb{128, 128, 128} << Notation::Oklch << "oklch(0.59987 0 0)";
    QTest::newRow("cmyk #ab960a") << mixer::Rgb{171, 150, 10} << Notation::Cmyk << "cmyk(0%, 12%, 94%, 33%)";
    QTest::newRow("cmyk black") << mixer::Rgb{0, 0, 0} << Notation::Cmyk << "cmyk(0%, 0%, 0%, 100%)";
    QTest::newRow("cmyk white") << mixer::Rgb{255, 255, 255} << Notation::Cmyk << "cmyk(0%, 0%, 0%, 0%)";
}

void TestColourScience::formatsAsCssWritesThem()
{
    QFETCH(mixer::Rgb, rgb);
    QFETCH(Notation, notation);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(Format(rgb, notation)), text);
}

void TestColourScience::everyWrittenNotationReadsBackToTheSameColour_data()
{
    QTest::addColumn<Notation>("notation");
    QTest::addColumn<int>("tolerance");

    QTest::newRow("hwb") << Notation::Hwb << 0;
    QTest::newRow("lab") << Notation::Lab << 0;
    QTest::newRow("oklch") << Notation::Oklch << 0;
    QTest::newRow("cmyk, whole percent") << Notation::Cmyk << 2;
}

// Every 8-bit colour on a lattice of 18 steps per channel, the edges included.
void TestColourScience::everyWrittenNotationReadsBackToTheSameColour()
{
    QFETCH(Notation, notation);
    QFETCH(int, tolerance);

    for (int red = 0; red <= 255; red += 15)
        for (int green = 0; green <= 255; green += 15)
            for (int blue = 0; blue <= 255; blue += 15) {
                const mixer::Rgb rgb{red, green, blue};
                const std::string text = Format(rgb, notation);
                const std::optional<Reading> reading = Parse(text);
                QVERIFY2(reading, text.c_str());
                QVERIFY2(!reading->mapped, text.c_str());
                QVERIFY2(std::abs(reading->rgb.red - red) <= tolerance &&
                             std::abs(reading->rgb.green - green) <= tolerance &&
                             std::abs(reading->rgb.blue - blue) <= tolerance,
                         text.c_str());
            }
}

void TestColourScience::readsTheOtherFormsCssAllows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<mixer::Rgb>("rgb");
    QTest::addColumn<bool>("mapped");

    const mixer::Rgb red{255, 0, 0};
    QTest::newRow("hwb with deg and blanks") << "  HWB(0deg 0% 0%) " << red << false;
    QTest::newRow("hwb with commas") << "hwb(120, 0%, 0%)" << mixer::Rgb{0, 255, 0} << false;
    QTest::newRow("hwb whiteness and blackness beyond 100%")
        << "hwb(200 60% 60%)" << mixer::Rgb{128, 128, 128} << false;
    QTest::newRow("hwb negative hue") << "hwb(-120 0% 0%)" << mixer::Rgb{0, 0, 255} << false;
    QTest::newRow("lab L in percent") << "lab(46.2775% -47.5621 48.5837)" << mixer::Rgb{0, 128, 0} << false;
    QTest::newRow("lab none") << "lab(100 none none)" << mixer::Rgb{255, 255, 255} << false;
    QTest::newRow("oklch L in percent") << "oklch(62.8% 0.2577 29.23deg)" << red << false;
    QTest::newRow("oklch C in percent") << "oklch(0.628 64.425% 29.23)" << red << false;
    QTest::newRow("device-cmyk, fractions") << "device-cmyk(0 1 1 0)" << red << false;
    QTest::newRow("lab beyond sRGB, mapped") << "lab(50 -120 0)" << mixer::Rgb{0, 131, 112} << true;
    QTest::newRow("oklch beyond sRGB, mapped") << "oklch(0.7 0.4 30)" << mixer::Rgb{255, 88, 67} << true;
    QTest::newRow("lab L beyond 100 is white") << "lab(150 20 20)" << mixer::Rgb{255, 255, 255} << true;
}

void TestColourScience::readsTheOtherFormsCssAllows()
{
    QFETCH(QString, text);
    QFETCH(mixer::Rgb, rgb);
    QFETCH(bool, mapped);

    const std::optional<Reading> reading = Parse(text.toStdString());
    QVERIFY(reading);
    QCOMPARE(reading->rgb, rgb);
    QCOMPARE(reading->mapped, mapped);
}

void TestColourScience::refusesWhatNamesNoColour_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("no parenthesis") << "lab 50 0 0";
    QTest::newRow("unclosed") << "lab(50 0 0";
    QTest::newRow("alpha") << "oklch(0.5 0.1 30 / 0.5)";
    QTest::newRow("too few") << "hwb(0 0%)";
    QTest::newRow("too many") << "lab(50 0 0 0)";
    QTest::newRow("unknown function") << "lch(50 30 30)";
    QTest::newRow("rgb is not ours") << "rgb(1, 2, 3)";
    QTest::newRow("unit on lightness") << "lab(50deg 0 0)";
    QTest::newRow("percent on hue") << "hwb(50% 0% 0%)";
    QTest::newRow("letters") << "lab(a b c)";
    QTest::newRow("nested") << "lab(calc(50) 0 0)";
    QTest::newRow("infinite") << "lab(1e999 0 0)";
    QTest::newRow("cmyk beyond 100%") << "cmyk(0%, 0%, 0%, 101%)";
    QTest::newRow("cmyk negative") << "cmyk(-1%, 0%, 0%, 0%)";
    QTest::newRow("not ASCII") << QStringLiteral("lab(50 0 0\u00a0)");
}

void TestColourScience::refusesWhatNamesNoColour()
{
    QFETCH(QString, text);

    QVERIFY(!Parse(text.toStdString()));
}

void TestColourScience::gamutMappingKeepsLightnessAndHue_data()
{
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("C");
    QTest::addColumn<double>("h");

    QTest::newRow("vivid red") << 0.7 << 0.4 << 30.0;
    QTest::newRow("deep green") << 0.5 << 0.4 << 145.0;
    QTest::newRow("bright blue") << 0.8 << 0.3 << 260.0;
    QTest::newRow("dark violet") << 0.2 << 0.3 << 300.0;
}

// CSS Color 4: the mapped colour is in sRGB, at (almost) the same Oklch lightness and hue, with the most chroma
// that still lies within the least visible difference of its clipped self.
void TestColourScience::gamutMappingKeepsLightnessAndHue()
{
    QFETCH(double, L);
    QFETCH(double, C);
    QFETCH(double, h);

    const Srgb origin = SrgbOf(OklabOf(Oklch{L, C, h}));
    QVERIFY(!InGamut(origin));
    const Srgb mapped = MapIntoGamut(origin);
    QVERIFY(InGamut(mapped));
    const Oklch result = OklchOf(OklabOf(mapped));
    QVERIFY2(near(result.L, L, 0.02), qPrintable(QString::number(result.L)));
    // The last clip may turn the hue a little: by no more than the least visible difference allows.
    QVERIFY2(near(result.h, h, 6.0), qPrintable(QString::number(result.h)));
    QVERIFY(result.C < C);

    const Srgb inside = SrgbOf(mixer::Rgb{171, 150, 10});
    const Srgb unchanged = MapIntoGamut(inside);
    QCOMPARE(unchanged.r, inside.r);
    QCOMPARE(unchanged.b, inside.b);
}

void TestColourScience::gamutMappingEndsAtWhiteAndBlack()
{
    QCOMPARE(RgbOf(MapIntoGamut(Oklch{1.0, 0.3, 30.0})), (mixer::Rgb{255, 255, 255}));
    QCOMPARE(RgbOf(MapIntoGamut(Oklch{0.0, 0.3, 30.0})), (mixer::Rgb{0, 0, 0}));
    QCOMPARE(Parse("oklch(100% 0.3 30)")->rgb, (mixer::Rgb{255, 255, 255}));
}

// WCAG 2's understanding documents: black on white is 21:1, #767676 on white the lightest grey passing AA.
void TestColourScience::contrastAgainstWcagExamples_data()
{
    QTest::addColumn<mixer::Rgb>("first");
    QTest::addColumn<mixer::Rgb>("second");
    QTest::addColumn<double>("ratio");

    const mixer::Rgb white{255, 255, 255};
    QTest::newRow("black on white") << mixer::Rgb{0, 0, 0} << white << 21.0;
    QTest::newRow("white on black, either order") << white << mixer::Rgb{0, 0, 0} << 21.0;
    QTest::newRow("same colour") << mixer::Rgb{171, 150, 10} << mixer::Rgb{171, 150, 10} << 1.0;
    QTest::newRow("#767676 on white") << mixer::Rgb{118, 118, 118} << white << 4.54;
    QTest::newRow("#777777 on white") << mixer::Rgb{119, 119, 119} << white << 4.48;
    QTest::newRow("red on white") << mixer::Rgb{255, 0, 0} << white << 4.0;
    QTest::newRow("blue on white") << mixer::Rgb{0, 0, 255} << white << 8.59;
}

void TestColourScience::contrastAgainstWcagExamples()
{
    QFETCH(mixer::Rgb, first);
    QFETCH(mixer::Rgb, second);
    QFETCH(double, ratio);

    QVERIFY2(near(ContrastRatio(first, second), ratio, 0.005),
             qPrintable(QString::number(ContrastRatio(first, second))));
}

void TestColourScience::contrastIsNeverRoundedUp_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("aaNormal");
    QTest::addColumn<bool>("aaLarge");
    QTest::addColumn<bool>("aaaNormal");
    QTest::addColumn<bool>("aaaLarge");

    QTest::newRow("1") << 1.0 << false << false << false << false;
    QTest::newRow("2.999") << 2.999 << false << false << false << false;
    QTest::newRow("3") << 3.0 << false << true << false << false;
    QTest::newRow("4.49") << 4.49 << false << true << false << false;
    QTest::newRow("4.4999") << 4.4999 << false << true << false << false;
    QTest::newRow("4.5") << 4.5 << true << true << false << true;
    QTest::newRow("6.99") << 6.99 << true << true << false << true;
    QTest::newRow("7") << 7.0 << true << true << true << true;
    QTest::newRow("21") << 21.0 << true << true << true << true;
}

void TestColourScience::contrastIsNeverRoundedUp()
{
    QFETCH(double, ratio);
    QFETCH(bool, aaNormal);
    QFETCH(bool, aaLarge);
    QFETCH(bool, aaaNormal);
    QFETCH(bool, aaaLarge);

    const ContrastVerdict verdict = Judge(ratio);
    QCOMPARE(verdict.aaNormal, aaNormal);
    QCOMPARE(verdict.aaLarge, aaLarge);
    QCOMPARE(verdict.aaaNormal, aaaNormal);
    QCOMPARE(verdict.aaaLarge, aaaLarge);
}

void TestColourScience::nearestNameByOklabDistance_data()
{
    QTest::addColumn<mixer::Rgb>("rgb");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exact");

    QTest::newRow("exactly orange") << mixer::Rgb{255, 165, 0} << "orange" << true;
    QTest::newRow("near orange") << mixer::Rgb{250, 160, 10} << "orange" << false;
    QTest::newRow("grey and gray: the first") << mixer::Rgb{128, 128, 128} << "gray" << true;
    QTest::newRow("dark, nearer black than navy") << mixer::Rgb{10, 10, 20} << "black" << false;
}

void TestColourScience::nearestNameByOklabDistance()
{
    QFETCH(mixer::Rgb, rgb);
    QFETCH(QString, name);
    QFETCH(bool, exact);

    const std::vector<NamedColour> names = {
        {"black", {0, 0, 0}},      {"navy", {0, 0, 128}},   {"gray", {128, 128, 128}},  {"grey", {128, 128, 128}},
        {"orange", {255, 165, 0}}, {"gold", {255, 215, 0}}, {"white", {255, 255, 255}}, {"red", {255, 0, 0}}};
    const std::optional<Nearest> nearest = NearestName(rgb, names);
    QVERIFY(nearest);
    QCOMPARE(QString::fromStdString(nearest->name), name);
    QCOMPARE(nearest->distance == 0, exact);
    QVERIFY(!NearestName(rgb, {}));
}

void TestColourScience::colourVisionSimulation_data()
{
    QTest::addColumn<mixer::Rgb>("rgb");
    QTest::addColumn<Deficiency>("deficiency");
    QTest::addColumn<mixer::Rgb>("seen");

    // Greys look the same to everyone: each row of the matrices adds up to 1.
    for (const Deficiency deficiency : {Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia}) {
        const QByteArray kind = QByteArray::number(int(deficiency));
        QTest::newRow("white " + kind) << mixer::Rgb{255, 255, 255} << deficiency << mixer::Rgb{255, 255, 255};
        QTest::newRow("black " + kind) << mixer::Rgb{0, 0, 0} << deficiency << mixer::Rgb{0, 0, 0};
        QTest::newRow("grey " + kind) << mixer::Rgb{119, 119, 119} << deficiency << mixer::Rgb{119, 119, 119};
    }
    // The first column of each matrix, from linear red 1, encoded again (negative parts clipped).
    QTest::newRow("red, protanopia") << mixer::Rgb{255, 0, 0} << Deficiency::Protanopia << mixer::Rgb{109, 95, 0};
    QTest::newRow("red, deuteranopia") << mixer::Rgb{255, 0, 0} << Deficiency::Deuteranopia << mixer::Rgb{163, 144, 0};
    QTest::newRow("red, tritanopia") << mixer::Rgb{255, 0, 0} << Deficiency::Tritanopia << mixer::Rgb{255, 0, 15};
    // Red and green, told apart by everyone else, come out alike for the red-green deficiencies.
    QTest::newRow("green, deuteranopia") << mixer::Rgb{0, 255, 0} << Deficiency::Deuteranopia
                                         << mixer::Rgb{239, 214, 58};
}

void TestColourScience::colourVisionSimulation()
{
    QFETCH(mixer::Rgb, rgb);
    QFETCH(Deficiency, deficiency);
    QFETCH(mixer::Rgb, seen);

    QCOMPARE(Simulate(rgb, deficiency), seen);
}

QTEST_APPLESS_MAIN(TestColourScience)
#include "tst_colourscience.moc"
