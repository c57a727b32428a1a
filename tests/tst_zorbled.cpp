// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "ZorbLed.h"

#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

// The middle of the disc, away from the highlight.
const QPoint Middle(9, 9);

// The lamp alone on a transparent image, as it lies over whatever is behind it.
QImage render(TZorbLed &led)
{
    QImage image(led.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground paints only what the lamp draws, so any pixel the
    // lamp leaves alone stays fully transparent.
    led.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor shown(TZorbLed &led)
{
    // Uses the single pixel at Middle as the colour the lamp shows.
    return render(led).pixelColor(Middle);
}

bool anyTimerActive(const TZorbLed &led)
{
    // Examines every child timer, so the checks do not depend on how many timers the lamp keeps.
    const QList<QTimer *> timers = led.findChildren<QTimer *>();
    return std::any_of(timers.begin(), timers.end(), [](const QTimer *timer) { return timer->isActive(); });
}

} // namespace

class TestZorbLed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isAFixedLampThatTakesNoFocus();
    void propertiesHaveTheirDefaultsAndTakeStoredValues_data();
    void propertiesHaveTheirDefaultsAndTakeStoredValues();
    void startsOffWithNoTimerRunning();
    void showsTheColourOfItsState_data();
    void showsTheColourOfItsState();
    void drawsAnOutlinedDiscWithAHighlight();
    void blinksEvery200Milliseconds();
    void ledOnAndLedOffStopBlinking_data();
    void ledOnAndLedOffStopBlinking();
};

void TestZorbLed::isAFixedLampThatTakesNoFocus()
{
    TZorbLed led;
    QCOMPARE(led.size(), QSize(15, 15));
    QCOMPARE(led.sizeHint(), QSize(15, 15));
    QCOMPARE(led.focusPolicy(), Qt::NoFocus);
}

void TestZorbLed::propertiesHaveTheirDefaultsAndTakeStoredValues_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<uint>("defaultValue");

    // The properties are read and written by name through the meta-object system, and the colours
    // are compared as uint.
    QTest::newRow("ColorOn") << QByteArray("ColorOn") << uint(clRed);
    QTest::newRow("ColorOff") << QByteArray("ColorOff") << uint(clGreen);
    QTest::newRow("ColorHighlight") << QByteArray("ColorHighlight") << uint(clWhite);
}

void TestZorbLed::propertiesHaveTheirDefaultsAndTakeStoredValues()
{
    QFETCH(QByteArray, name);
    QFETCH(uint, defaultValue);

    TZorbLed led;
    QCOMPARE(led.property(name).value<uint>(), defaultValue);
    // setProperty returning true shows that the property exists and accepts an int value.
    QVERIFY(led.setProperty(name, int(clAqua)));
    QCOMPARE(led.property(name).value<uint>(), uint(clAqua));
}

void TestZorbLed::startsOffWithNoTimerRunning()
{
    TZorbLed led;
    QVERIFY(!led.isOn());
    QVERIFY(!led.Blinking());
    QVERIFY(!anyTimerActive(led));
    // The default off colour, clGreen, renders as (0, 0x80, 0).
    QCOMPARE(shown(led), QColor(0, 0x80, 0));

    // Switching on and off directly never starts a timer.
    led.LedOn();
    led.LedOff();
    QVERIFY(!anyTimerActive(led));
}

void TestZorbLed::showsTheColourOfItsState_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<TColor>("colorOn");
    QTest::addColumn<TColor>("colorOff");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("on, default colours") << true << clRed << clGreen << QColor(Qt::red);
    QTest::newRow("off, default colours") << false << clRed << clGreen << QColor(0, 0x80, 0);
    QTest::newRow("on, own colours") << true << clYellow << clNavy << QColor(Qt::yellow);
    // clNavy as the off colour renders as (0, 0, 0x80).
    QTest::newRow("off, own colours") << false << clYellow << clNavy << QColor(0, 0, 0x80);
}

void TestZorbLed::showsTheColourOfItsState()
{
    QFETCH(bool, on);
    QFETCH(TColor, colorOn);
    QFETCH(TColor, colorOff);
    QFETCH(QColor, expected);

    TZorbLed led;
    led.SetColorOn(colorOn);
    led.SetColorOff(colorOff);
    on ? led.LedOn() : led.LedOff();

    QCOMPARE(led.isOn(), on);
    QCOMPARE(shown(led), expected);
}

// The disc covers the pixels from (2, 2) to (13, 13): grey at its rim, nothing outside it, the highlight in its
// upper left.
void TestZorbLed::drawsAnOutlinedDiscWithAHighlight()
{
    TZorbLed led;
    led.SetColorHighlight(clAqua);
    const QImage image = render(led);

    for (const QPoint outside : {QPoint(0, 0), QPoint(1, 7), QPoint(7, 1), QPoint(14, 7), QPoint(7, 14)})
        QCOMPARE(image.pixelColor(outside).alpha(), 0);
    for (const QPoint rim : {QPoint(2, 7), QPoint(7, 2), QPoint(13, 7), QPoint(7, 13)}) {
        const QColor pixel = image.pixelColor(rim);
        // Rim pixels are checked with a tolerance of 24 in red and blue, because anti-aliasing
        // blends the grey outline with its transparent surroundings; green is not checked.
        QVERIFY2(qAbs(pixel.red() - 0x80) < 24 && qAbs(pixel.blue() - 0x80) < 24,
                 qPrintable(QStringLiteral("rim pixel %1").arg(pixel.name())));
    }
    // Aqua as the highlight colour appears unblended at (6, 6) as Qt::cyan.
    QCOMPARE(image.pixelColor(6, 6), QColor(Qt::cyan));
}

void TestZorbLed::blinksEvery200Milliseconds()
{
    TZorbLed led;
    led.SetBlinking(true);
    QVERIFY(led.Blinking());
    const QList<QTimer *> timers = led.findChildren<QTimer *>();
    // Blinking uses exactly one child timer, which fires every 200 ms.
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.first()->interval(), 200);

    // QTRY_VERIFY polls until the timer has turned the lamp on and then off again, so both colours
    // are seen in turn.
    QTRY_VERIFY(led.isOn());
    QCOMPARE(shown(led), QColor(Qt::red));
    QTRY_VERIFY(!led.isOn());
    QCOMPARE(shown(led), QColor(0, 0x80, 0));

    led.SetBlinking(false);
    // Turning blinking off stops the timer.
    QVERIFY(!anyTimerActive(led));
}

void TestZorbLed::ledOnAndLedOffStopBlinking_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("LedOn") << true << QColor(Qt::red);
    QTest::newRow("LedOff") << false << QColor(0, 0x80, 0);
}

void TestZorbLed::ledOnAndLedOffStopBlinking()
{
    QFETCH(bool, on);
    QFETCH(QColor, expected);

    TZorbLed led;
    led.SetBlinking(true);
    // An explicit LedOn or LedOff ends blinking, stops the timer and leaves the lamp in the
    // requested state.
    on ? led.LedOn() : led.LedOff();

    QVERIFY(!led.Blinking());
    QVERIFY(!anyTimerActive(led));
    QCOMPARE(led.isOn(), on);
    QCOMPARE(shown(led), expected);
}

QTEST_MAIN(TestZorbLed)
#include "tst_zorbled.moc"
