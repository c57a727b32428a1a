// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ColourText.h"

#include <QColor>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>

Q_DECLARE_METATYPE(mixer::Rgb)
Q_DECLARE_METATYPE(std::optional<mixer::Rgb>)
Q_DECLARE_METATYPE(ColourText::Notation)

namespace QTest {
template <>
char *toString(const std::optional<mixer::Rgb> &rgb)
{
    return rgb ? qstrdup(qPrintable(QStringLiteral("rgb(%1, %2, %3)").arg(rgb->red).arg(rgb->green).arg(rgb->blue)))
               : qstrdup("refused");
}
} // namespace QTest

using ColourText::Notation;
using std::nullopt;
using Rgb = mixer::Rgb;

class TestColourText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheNotationsQtKnowsAndRefusesTheRest_data();
    void readsTheNotationsQtKnowsAndRefusesTheRest();
    void refusesHugeTextUnread();
    void readsOpaqueColoursOnly_data();
    void readsOpaqueColoursOnly();
    void dragDataPrefersTheColourToTheText();
    void refusesFilesImagesAndEmptyDrags();
    void dragDataCarriesColourAndCode();
    void writesEveryNotation_data();
    void writesEveryNotation();
    void everyWrittenCodeReadsBack();
};

void TestColourText::readsTheNotationsQtKnowsAndRefusesTheRest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Rgb>>("expected");

    QTest::newRow("#RRGGBB upper") << "#AB960A" << std::optional(Rgb{171, 150, 10});
    QTest::newRow("#rrggbb lower") << "#ab960a" << std::optional(Rgb{171, 150, 10});
    QTest::newRow("#RGB") << "#f80" << std::optional(Rgb{255, 136, 0});
    QTest::newRow("blanks and a line end around") << "  #00FF7f\n" << std::optional(Rgb{0, 255, 127});
    QTest::newRow("rgb()") << "rgb(171, 150, 10)" << std::optional(Rgb{171, 150, 10});
    QTest::newRow("rgb() tight, upper case") << "RGB(0,0,255)" << std::optional(Rgb{0, 0, 255});
    QTest::newRow("rgb() with blanks everywhere") << "rgb( 1 ,2 , 3 )" << std::optional(Rgb{1, 2, 3});
    QTest::newRow("rgb() at the top") << "rgb(255, 255, 255)" << std::optional(Rgb{255, 255, 255});
    QTest::newRow("SVG name") << "orange" << std::optional(Rgb{255, 165, 0});
    QTest::newRow("SVG name, capitals") << "SteelBlue" << std::optional(Rgb{70, 130, 180});
    QTest::newRow("SVG name, longest") << "lightgoldenrodyellow" << std::optional(Rgb{250, 250, 210});

    QTest::newRow("empty") << "" << std::optional<Rgb>();
    QTest::newRow("blanks only") << " \t\n" << std::optional<Rgb>();
    QTest::newRow("# alone") << "#" << std::optional<Rgb>();
    QTest::newRow("two digits") << "#12" << std::optional<Rgb>();
    QTest::newRow("five digits") << "#12345" << std::optional<Rgb>();
    QTest::newRow("not hex") << "#GG0000" << std::optional<Rgb>();
    QTest::newRow("no #") << "AB960A" << std::optional<Rgb>();
    QTest::newRow("alpha #AARRGGBB") << "#80FF0000" << std::optional<Rgb>();
    QTest::newRow("alpha #AARRGGBB opaque") << "#FFFF0000" << std::optional<Rgb>();
    QTest::newRow("alpha #RGBA") << "#f00a" << std::optional<Rgb>();
    QTest::newRow("12 bits a channel") << "#fff000fff" << std::optional<Rgb>();
    QTest::newRow("transparent") << "transparent" << std::optional<Rgb>();
    QTest::newRow("rgba()") << "rgba(1, 2, 3, 0.5)" << std::optional<Rgb>();
    QTest::newRow("rgb() out of range") << "rgb(256, 0, 0)" << std::optional<Rgb>();
    QTest::newRow("rgb() far out of range") << "rgb(1000, 0, 0)" << std::optional<Rgb>();
    QTest::newRow("rgb() negative") << "rgb(-1, 0, 0)" << std::optional<Rgb>();
    QTest::newRow("rgb() percentages") << "rgb(100%, 0%, 0%)" << std::optional<Rgb>();
    QTest::newRow("rgb() two values") << "rgb(1, 2)" << std::optional<Rgb>();
    QTest::newRow("rgb() four values") << "rgb(1, 2, 3, 4)" << std::optional<Rgb>();
    QTest::newRow("rgb() unclosed") << "rgb(1, 2, 3" << std::optional<Rgb>();
    QTest::newRow("rgb() with fractions") << "rgb(1.5, 2, 3)" << std::optional<Rgb>();
    QTest::newRow("rgb() with other digits") << QString::fromUtf8("rgb(\u0661, 2, 3)") << std::optional<Rgb>();
    QTest::newRow("hsl()") << "hsl(52, 89%, 35%)" << std::optional<Rgb>();
    QTest::newRow("bare triple") << "171, 150, 10" << std::optional<Rgb>();
    QTest::newRow("unknown name") << "blurple" << std::optional<Rgb>();
    QTest::newRow("name with a blank") << "light blue" << std::optional<Rgb>();
    QTest::newRow("a sentence") << "The sky is blue" << std::optional<Rgb>();
    QTest::newRow("two codes") << "#FF0000 #00FF00" << std::optional<Rgb>();
    QTest::newRow("code in a sentence") << "Farbe: #FF0000" << std::optional<Rgb>();
    QTest::newRow("fullwidth code") << QString::fromUtf8("\uFF03\uFF26\uFF26\uFF10\uFF10\uFF10\uFF10")
                                    << std::optional<Rgb>();
    QTest::newRow("Latin-1 read as UTF-8") << QString::fromUtf8("#FF00\xE9\x30") << std::optional<Rgb>();
    QTest::newRow("UTF-16 read as UTF-8")
        << QString::fromUtf8(QByteArray("#\0F\0F\0\x30\0\x30\0\x30\0\x30\0", 14)) << std::optional<Rgb>();
    QTest::newRow("binary") << QString::fromLatin1(QByteArray("\x01\xff\x00\x7f#", 5)) << std::optional<Rgb>();
    QTest::newRow("a file's address") << "file:///home/user/red.png" << std::optional<Rgb>();
    QTest::newRow("markup") << "<span style=\"color:#FF0000\">" << std::optional<Rgb>();
}

void TestColourText::readsTheNotationsQtKnowsAndRefusesTheRest()
{
    QFETCH(QString, text);
    QFETCH(std::optional<Rgb>, expected);
    QCOMPARE(ColourText::FromText(text), expected);
}

void TestColourText::refusesHugeTextUnread()
{
    QCOMPARE(ColourText::FromText(QString(ColourText::kMaxLength - 7, u' ') + QStringLiteral("#FF0000")),
             std::optional(Rgb{255, 0, 0}));
    QCOMPARE(ColourText::FromText(QString(ColourText::kMaxLength - 6, u' ') + QStringLiteral("#FF0000")), nullopt);
    QCOMPARE(ColourText::FromText(QStringLiteral("#FF0000") + QString(10 * 1024 * 1024, u'x')), nullopt);
}

void TestColourText::readsOpaqueColoursOnly_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<std::optional<Rgb>>("expected");

    QTest::newRow("rgb") << QColor(171, 150, 10) << std::optional(Rgb{171, 150, 10});
    QTest::newRow("hsv") << QColor::fromHsv(0, 255, 255) << std::optional(Rgb{255, 0, 0});
    QTest::newRow("16 bits a channel") << QColor::fromRgba64(0xABAB, 0x9696, 0x0A0A)
                                       << std::optional(Rgb{171, 150, 10});
    QTest::newRow("half transparent") << QColor(171, 150, 10, 128) << std::optional<Rgb>();
    QTest::newRow("almost opaque") << QColor(171, 150, 10, 254) << std::optional<Rgb>();
    QTest::newRow("invalid") << QColor() << std::optional<Rgb>();
    QTest::newRow("extended, beyond white")
        << QColor::fromRgbF(1.5f, 0.f, 0.f).convertTo(QColor::ExtendedRgb) << std::optional<Rgb>();
}

void TestColourText::readsOpaqueColoursOnly()
{
    QFETCH(QColor, colour);
    QFETCH(std::optional<Rgb>, expected);
    QCOMPARE(ColourText::FromColor(colour), expected);
}

void TestColourText::dragDataPrefersTheColourToTheText()
{
    QMimeData both;
    both.setColorData(QColor(1, 2, 3));
    both.setText(QStringLiteral("#FFFFFF"));
    QCOMPARE(ColourText::FromMimeData(both), std::optional(Rgb{1, 2, 3}));

    // A colour with alpha is refused, even when the text beside it names one.
    QMimeData alpha;
    alpha.setColorData(QColor(1, 2, 3, 4));
    alpha.setText(QStringLiteral("#010203"));
    QCOMPARE(ColourText::FromMimeData(alpha), nullopt);

    QMimeData text;
    text.setText(QStringLiteral("rgb(4, 5, 6)"));
    QCOMPARE(ColourText::FromMimeData(text), std::optional(Rgb{4, 5, 6}));
}

void TestColourText::refusesFilesImagesAndEmptyDrags()
{
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/red.png"))});
    QCOMPARE(ColourText::FromMimeData(files), nullopt);

    QMimeData image;
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    image.setImageData(red);
    QCOMPARE(ColourText::FromMimeData(image), nullopt);

    QMimeData binary;
    binary.setData(QStringLiteral("application/octet-stream"), QByteArray("#FF0000"));
    QCOMPARE(ColourText::FromMimeData(binary), nullopt);

    QCOMPARE(ColourText::FromMimeData(QMimeData()), nullopt);
}

void TestColourText::dragDataCarriesColourAndCode()
{
    const std::unique_ptr<QMimeData> data(ColourText::NewMimeData({171, 150, 10}));
    QVERIFY(data->hasFormat(QStringLiteral("application/x-color")));
    QCOMPARE(data->colorData().value<QColor>(), QColor(171, 150, 10));
    QCOMPARE(data->text(), QStringLiteral("#AB960A"));
}

void TestColourText::writesEveryNotation_data()
{
    QTest::addColumn<Rgb>("rgb");
    QTest::addColumn<Notation>("notation");
    QTest::addColumn<QString>("expected");

    const Rgb olive{171, 150, 10};
    QTest::newRow("hex") << olive << Notation::HexLower << "#ab960a";
    QTest::newRow("rgb") << olive << Notation::CssRgb << "rgb(171, 150, 10)";
    QTest::newRow("hsl") << olive << Notation::CssHsl << "hsl(52, 89%, 35%)";
    QTest::newRow("hsv") << olive << Notation::Hsv << "hsv(52, 94%, 67%)";
    QTest::newRow("plain") << olive << Notation::Plain << "171, 150, 10";
    QTest::newRow("hsl black") << Rgb{0, 0, 0} << Notation::CssHsl << "hsl(0, 0%, 0%)";
    QTest::newRow("hsv black") << Rgb{0, 0, 0} << Notation::Hsv << "hsv(0, 0%, 0%)";
    QTest::newRow("hsl white") << Rgb{255, 255, 255} << Notation::CssHsl << "hsl(0, 0%, 100%)";
    QTest::newRow("hsl grey") << Rgb{128, 128, 128} << Notation::CssHsl << "hsl(0, 0%, 50%)";
    QTest::newRow("hsl blue") << Rgb{0, 0, 255} << Notation::CssHsl << "hsl(240, 100%, 50%)";
    QTest::newRow("hsv green") << Rgb{0, 255, 0} << Notation::Hsv << "hsv(120, 100%, 100%)";
    QTest::newRow("hsl hue just below red") << Rgb{255, 0, 1} << Notation::CssHsl << "hsl(0, 100%, 50%)";
    QTest::newRow("hex black") << Rgb{0, 0, 0} << Notation::HexLower << "#000000";
}

void TestColourText::writesEveryNotation()
{
    QFETCH(Rgb, rgb);
    QFETCH(Notation, notation);
    QFETCH(QString, expected);
    QCOMPARE(ColourText::Format(rgb, notation), expected);
}

void TestColourText::everyWrittenCodeReadsBack()
{
    for (int value = 0; value < 256; value += 5) {
        const Rgb rgb{value, 255 - value, (value * 7) % 256};
        for (const Notation notation : {Notation::HexLower, Notation::CssRgb})
            QCOMPARE(ColourText::FromText(ColourText::Format(rgb, notation)), std::optional(rgb));
    }
}

QTEST_GUILESS_MAIN(TestColourText)
#include "tst_colourtext.moc"
