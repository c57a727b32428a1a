// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ColourLoupe.h"
#include "FakeScreen.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <memory>

Q_DECLARE_METATYPE(mixer::Rgb)
Q_DECLARE_METATYPE(std::optional<mixer::Rgb>)

namespace {

// The magnified square's middle pixel, where the pixel under the pointer is drawn, at any zoom.
QColor shownAtMiddle(QWidget *loupe)
{
    const QImage shown = loupe->grab().toImage();
    return shown.pixelColor(1 + 44, 1 + 44);
}

void wheel(QWidget *loupe, int notches)
{
    QWheelEvent event(QPointF(10, 10), loupe->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(loupe, &event);
}

} // namespace

class TestColourLoupe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void zoomFollowsWheelPlusAndMinus_data();
    void zoomFollowsWheelPlusAndMinus();
    void arrowsMoveOneDevicePixelAndStopAtTheEdges_data();
    void arrowsMoveOneDevicePixelAndStopAtTheEdges();
    void readsThePixelUnderThePointerAtTheScreensCorners_data();
    void readsThePixelUnderThePointerAtTheScreensCorners();
    void aGrabHeldElsewhereTakesNothingAndSaysWhy();

private:
    ColourLoupe *begin(const QPoint &at, QList<QRect> monitors = {QRect(0, 0, 1280, 1024)});

    std::unique_ptr<FakeScreen> m_screen;
    std::unique_ptr<ColourLoupe> m_loupe;
};

void TestColourLoupe::init()
{
    qRegisterMetaType<std::optional<mixer::Rgb>>();
}

void TestColourLoupe::cleanup()
{
    m_loupe.reset();
    m_screen.reset();
}

ColourLoupe *TestColourLoupe::begin(const QPoint &at, QList<QRect> monitors)
{
    m_screen = std::make_unique<FakeScreen>(std::move(monitors));
    m_loupe = std::make_unique<ColourLoupe>(*m_screen);
    m_loupe->Begin(at);
    return m_loupe.get();
}

void TestColourLoupe::zoomFollowsWheelPlusAndMinus_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("zoom");

    QTest::newRow("as it starts") << "" << 8;
    QTest::newRow("plus") << "+" << 11;
    QTest::newRow("plus to the end") << "+++++++" << 29;
    QTest::newRow("minus") << "-" << 4;
    QTest::newRow("minus to the end") << "------" << 2;
    QTest::newRow("wheel up") << "u" << 11;
    QTest::newRow("wheel down twice") << "dd" << 2;
    QTest::newRow("plus, then wheel down") << "+d" << 8;
}

void TestColourLoupe::zoomFollowsWheelPlusAndMinus()
{
    QFETCH(QString, how);
    QFETCH(int, zoom);
    ColourLoupe *loupe = begin(QPoint(300, 200));
    for (const QChar step : how) {
        if (step == QLatin1Char('+'))
            QTest::keyClick(loupe, Qt::Key_Plus);
        else if (step == QLatin1Char('-'))
            QTest::keyClick(loupe, Qt::Key_Minus);
        else
            wheel(loupe, step == QLatin1Char('u') ? 1 : -1);
    }
    QCOMPARE(loupe->Zoom(), zoom);
    // Whatever the zoom, the middle shows the pixel under the pointer, and the one two pixels over is two zoom
    // steps away, clear of the middle's frame (at the largest zoom the loupe shows only the next one).
    QCOMPARE(shownAtMiddle(loupe), FakeScreen::PixelAt({300, 200}));
    const int over = zoom == 29 ? 1 : 2;
    QCOMPARE(loupe->grab().toImage().pixelColor(1 + 44 + over * zoom, 1 + 44), FakeScreen::PixelAt({300 + over, 200}));
    QCOMPARE(loupe->ColourUnderPointer(), std::optional(mixer::Rgb{300 % 256, 200, 77}));
}

void TestColourLoupe::arrowsMoveOneDevicePixelAndStopAtTheEdges_data()
{
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("end");

    const QList<QRect> one{QRect(0, 0, 1280, 1024)};
    // Two monitors side by side, the right one lower, as a desktop lays out two of different sizes.
    const QList<QRect> two{QRect(0, 0, 1280, 1024), QRect(1280, 200, 640, 480)};
    QTest::newRow("one pixel each way") << one << QPoint(100, 100)
                                        << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}
                                        << QPoint(101, 99);
    QTest::newRow("stops at the left edge")
        << one << QPoint(1, 500) << QList<int>{Qt::Key_Left, Qt::Key_Left} << QPoint(0, 500);
    QTest::newRow("stops in the bottom right corner")
        << one << QPoint(1279, 1022) << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down} << QPoint(1279, 1023);
    QTest::newRow("crosses to the right monitor")
        << two << QPoint(1279, 300) << QList<int>{Qt::Key_Right} << QPoint(1280, 300);
    QTest::newRow("crosses back without a jump")
        << two << QPoint(1280, 300) << QList<int>{Qt::Key_Left} << QPoint(1279, 300);
    QTest::newRow("no monitor beside: stays")
        << two << QPoint(1279, 100) << QList<int>{Qt::Key_Right} << QPoint(1279, 100);
    QTest::newRow("top of the right monitor")
        << two << QPoint(1500, 200) << QList<int>{Qt::Key_Up} << QPoint(1500, 200);
}

void TestColourLoupe::arrowsMoveOneDevicePixelAndStopAtTheEdges()
{
    QFETCH(QList<QRect>, monitors);
    QFETCH(QPoint, start);
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, end);
    ColourLoupe *loupe = begin(start, monitors);
    for (const int key : keys)
        QTest::keyClick(loupe, Qt::Key(key));
    QCOMPARE(loupe->Pointer(), end);
    if (end != start)
        QCOMPARE(m_screen->moves.constLast(), end);
    // Never "?": the pixel under the pointer is always on a monitor.
    QCOMPARE(loupe->ColourUnderPointer(), std::optional(mixer::Rgb{end.x() % 256, end.y() % 256, 77}));
    QSignalSpy done(loupe, &ColourLoupe::done);
    QTest::keyClick(loupe, Qt::Key_Return);
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().first().value<std::optional<mixer::Rgb>>(),
             std::optional(mixer::Rgb{end.x() % 256, end.y() % 256, 77}));
}

void TestColourLoupe::readsThePixelUnderThePointerAtTheScreensCorners_data()
{
    QTest::addColumn<QPoint>("at");

    QTest::newRow("top left") << QPoint(0, 0);
    QTest::newRow("top right") << QPoint(1279, 0);
    QTest::newRow("bottom left") << QPoint(0, 1023);
    QTest::newRow("bottom right") << QPoint(1279, 1023);
}

void TestColourLoupe::readsThePixelUnderThePointerAtTheScreensCorners()
{
    QFETCH(QPoint, at);
    ColourLoupe *loupe = begin(at);
    QCOMPARE(shownAtMiddle(loupe), FakeScreen::PixelAt(at));
    // Whole on the screen, and not over the pointer.
    QVERIFY(QRect(0, 0, 1280, 1024).contains(loupe->frameGeometry()));
    QVERIFY(!loupe->frameGeometry().contains(at));
}

void TestColourLoupe::aGrabHeldElsewhereTakesNothingAndSaysWhy()
{
    m_screen = std::make_unique<FakeScreen>();
    m_screen->grabProblem = QStringLiteral("Ein anderes Programm hält gerade den Mauszeiger fest.");
    m_loupe = std::make_unique<ColourLoupe>(*m_screen);
    QSignalSpy refused(m_loupe.get(), &ColourLoupe::refused);
    QSignalSpy done(m_loupe.get(), &ColourLoupe::done);
    m_loupe->Begin(QPoint(300, 300));
    m_loupe->windowHandle()->requestActivate();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 5000);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.first().first().toString(), m_screen->grabProblem);
    QCOMPARE(done.first().first().value<std::optional<mixer::Rgb>>(), std::nullopt);
    // Keys that come late change nothing.
    QTest::keyClick(m_loupe.get(), Qt::Key_Return);
    QCOMPARE(done.count(), 1);
}

QTEST_MAIN(TestColourLoupe)
#include "tst_colourloupe.moc"
