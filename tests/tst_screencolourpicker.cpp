// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ColourText.h"
#include "Controls.h"
#include "FakeScreen.h"
#include "FormsFixture.h"
#include "MessageBox.h"
#include "PreviewMenu.h"
#include "ScreenColourPicker.h"

#include <QAction>
#include <QImage>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

Q_DECLARE_METATYPE(mixer::Rgb)

namespace {

// A session bus that answers nobody: in a thread of its own, as the program's thread would wait for the answer,
// it counts who connects and closes the connection at once.
class SilentBus : public QThread
{
public:
    explicit SilentBus(QString path) : m_path(std::move(path)) {}
    ~SilentBus() override
    {
        requestInterruption();
        wait();
    }

    bool Start()
    {
        start();
        return m_ready.tryAcquire(1, 5000) && m_listening;
    }
    QString Path() const { return m_path; }
    int Knocks() const { return m_knocks; }

protected:
    void run() override
    {
        QLocalServer server;
        m_listening = server.listen(m_path);
        m_ready.release();
        while (m_listening && !isInterruptionRequested()) {
            if (!server.waitForNewConnection(20))
                continue;
            while (QLocalSocket *caller = server.nextPendingConnection()) {
                ++m_knocks;
                delete caller;
            }
        }
    }

private:
    QString m_path;
    QSemaphore m_ready;
    std::atomic<bool> m_listening = false;
    std::atomic<int> m_knocks = 0;
};

} // namespace

class TestScreenColourPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void leftClickTakesTheColourUnderThePointer();
    void loupeShowsThePixelsAndTheCode();
    void cancelLeavesEverythingAsItWas_data();
    void cancelLeavesEverythingAsItWas();
    void keysMoveThePointerAndEnterTakes();
    void menuEntryDisabledWithReasonWhereTheScreenCannotBeRead();
    void shortcutStartsPicking();
    void menuEntryGivesUpAPickThatRuns();
    void aGrabHeldElsewhereIsSaidAndChangesNothing();
    void startUpLeavesTheSessionBusAlone();

private:
    ScreenColourPicker *picker() const;
    QWidget *startPicking(QPoint at);

    std::unique_ptr<FormsFixture> m_forms;
};

void TestScreenColourPicker::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No such (slot|signal)")));
    m_forms = std::make_unique<FormsFixture>();
    QVERIFY(FormsFixture::showMain());
    picker()->SetScreenSource(std::make_unique<FakeScreen>());
}

void TestScreenColourPicker::cleanup()
{
    m_forms.reset();
}

ScreenColourPicker *TestScreenColourPicker::picker() const
{
    return Form1->findChild<PreviewMenu *>()->Picker();
}

QWidget *TestScreenColourPicker::startPicking(QPoint at)
{
    QCursor::setPos(at);
    picker()->Start();
    QWidget *loupe = picker()->Loupe();
    if (loupe)
        QTest::mouseMove(loupe, loupe->mapFromGlobal(at));
    return loupe;
}

void TestScreenColourPicker::leftClickTakesTheColourUnderThePointer()
{
    QSignalSpy picked(picker(), &ScreenColourPicker::picked);
    QWidget *loupe = startPicking(QPoint(300, 200));
    QVERIFY(loupe);
    QVERIFY(loupe->isVisible());
    QCOMPARE(loupe->cursor().shape(), Qt::CrossCursor);

    // The loupe follows the pointer: the same screen point lies elsewhere in it after each move.
    const auto target = [loupe] { return loupe->mapFromGlobal(QPoint(171, 150)); };
    QTest::mouseMove(loupe, target());
    QCOMPARE(FormsFixture::sliderValues(), QList<int>({0, 0, 0}));
    QTest::mousePress(loupe, Qt::LeftButton, {}, target());
    QCOMPARE(FormsFixture::sliderValues(), QList<int>({0, 0, 0}));
    QTest::mouseRelease(loupe, Qt::LeftButton, {}, target());

    QCOMPARE(picked.count(), 1);
    QCOMPARE(FormsFixture::sliderValues(), QList<int>({171, 150, 77}));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#AB964D"));
    QVERIFY(!picker()->IsPicking());
    QTRY_VERIFY(!picker()->Loupe());
}

void TestScreenColourPicker::loupeShowsThePixelsAndTheCode()
{
    QWidget *loupe = startPicking(QPoint(40, 30));
    QVERIFY(loupe);
    QCOMPARE(loupe->accessibleName(), QStringLiteral("Bildschirmlupe"));
    QCOMPARE(loupe->accessibleDescription(), QStringLiteral("#281E4D"));
    // Beside the pointer, not under it.
    QVERIFY(!loupe->frameGeometry().contains(QPoint(40, 30)));
    const QImage shown = loupe->grab().toImage();
    // The middle of the magnified square is the pixel under the pointer.
    const int middle = 1 + 5 * 8 + 3;
    QCOMPARE(shown.pixelColor(middle, middle), FakeScreen::PixelAt({40, 30}));
    QCOMPARE(shown.pixelColor(middle - 8, middle), FakeScreen::PixelAt({39, 30}));
    picker()->Cancel();
}

void TestScreenColourPicker::cancelLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("Escape at once") << "escape-at-once";
    QTest::newRow("Escape after moves") << "escape";
    QTest::newRow("right button") << "right";
    QTest::newRow("Escape while the left button is held") << "escape-while-held";
    QTest::newRow("right button while the left is held") << "right-while-held";
    QTest::newRow("the program cancels") << "cancel";
}

void TestScreenColourPicker::cancelLeavesEverythingAsItWas()
{
    QFETCH(QString, how);
    Form1->ScrollBar2->setValue(33);
    FormsFixture::click(Form1->EncartaButton4);
    QVERIFY(FormsFixture::activate(Form1));
    const QStringList before = FormsFixture::visibleColourState();
    QSignalSpy picked(picker(), &ScreenColourPicker::picked);
    QSignalSpy cancelled(picker(), &ScreenColourPicker::cancelled);

    QWidget *loupe = startPicking(QPoint(300, 300));
    QVERIFY(loupe);
    if (how != QLatin1String("escape-at-once"))
        for (int x = 100; x < 200; x += 25)
            QTest::mouseMove(loupe, loupe->mapFromGlobal(QPoint(x, 120)));
    const auto at = [loupe] { return loupe->mapFromGlobal(QPoint(200, 120)); };
    if (how.startsWith(QLatin1String("escape")) && !how.endsWith(QLatin1String("held"))) {
        QTest::keyClick(loupe, Qt::Key_Escape);
    } else if (how == QLatin1String("right")) {
        QTest::mousePress(loupe, Qt::RightButton, {}, at());
        QCOMPARE(cancelled.count(), 0);
        QTest::mouseRelease(loupe, Qt::RightButton, {}, at());
    } else if (how.endsWith(QLatin1String("held"))) {
        QTest::mousePress(loupe, Qt::LeftButton, {}, at());
        if (how.startsWith(QLatin1String("escape")))
            QTest::keyClick(loupe, Qt::Key_Escape);
        else
            QTest::mouseClick(loupe, Qt::RightButton, Qt::NoModifier, at());
        // Nothing ends while a button is held: its release must not reach a window below.
        QCOMPARE(cancelled.count(), 0);
        QTest::mouseRelease(loupe, Qt::LeftButton, {}, at());
    } else {
        picker()->Cancel();
    }

    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(picked.count(), 0);
    QCOMPARE(FormsFixture::visibleColourState(), before);
    QTRY_VERIFY(!picker()->Loupe());
}

void TestScreenColourPicker::keysMoveThePointerAndEnterTakes()
{
    QWidget *loupe = startPicking(QPoint(100, 100));
    QVERIFY(loupe);
    QTest::keyClick(loupe, Qt::Key_Right);
    QTest::keyClick(loupe, Qt::Key_Right);
    QTest::keyClick(loupe, Qt::Key_Up);
    QCOMPARE(loupe->accessibleDescription(), QStringLiteral("#66634D"));
    QTest::keyClick(loupe, Qt::Key_Return);
    QCOMPARE(FormsFixture::sliderValues(), QList<int>({102, 99, 77}));
}

void TestScreenColourPicker::menuEntryDisabledWithReasonWhereTheScreenCannotBeRead()
{
    // A fresh window: the picker reads the real screen, which the offscreen platform cannot give.
    m_forms.reset();
    m_forms = std::make_unique<FormsFixture>();
    QVERIFY(FormsFixture::showMain());
    auto *menu = Form1->findChild<PreviewMenu *>();
    menu->Open();
    QVERIFY(!menu->PickAction()->isEnabled());
    QVERIFY(menu->PickAction()->statusTip().contains(QStringLiteral("offscreen")));
    QCOMPARE(menu->PickAction()->toolTip(), menu->PickAction()->statusTip());
    menu->Menu()->close();

    QTest::keyClick(Form1, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    QVERIFY(!menu->Picker()->IsPicking());
}

void TestScreenColourPicker::shortcutStartsPicking()
{
    auto *menu = Form1->findChild<PreviewMenu *>();
    menu->Open();
    menu->Menu()->close();
    QVERIFY(menu->PickAction()->isEnabled());
    QCOMPARE(menu->PickAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(picker()->IsPicking());
    QTest::keyClick(picker()->Loupe(), Qt::Key_Escape);
    QVERIFY(!picker()->IsPicking());
}

void TestScreenColourPicker::menuEntryGivesUpAPickThatRuns()
{
    auto *menu = Form1->findChild<PreviewMenu *>();
    QSignalSpy cancelled(picker(), &ScreenColourPicker::cancelled);
    menu->Open();
    menu->Menu()->close();
    menu->PickAction()->trigger();
    QTRY_VERIFY(picker()->IsPicking());
    menu->Open();
    QCOMPARE(menu->PickAction()->text(), QStringLiteral("Farbaufnahme abbrechen"));
    menu->PickAction()->trigger();
    QTRY_COMPARE(cancelled.count(), 1);
    QVERIFY(!picker()->IsPicking());
    QCOMPARE(menu->PickAction()->text(), QStringLiteral("Farbe vom Bildschirm aufnehmen"));
    QCOMPARE(FormsFixture::sliderValues(), QList<int>({0, 0, 0}));
    menu->Menu()->close();
}

void TestScreenColourPicker::aGrabHeldElsewhereIsSaidAndChangesNothing()
{
    auto screen = std::make_unique<FakeScreen>();
    screen->grabProblem = QStringLiteral("Ein anderes Programm hält gerade die Tastatur fest.");
    picker()->SetScreenSource(std::move(screen));
    Form1->ScrollBar1->setValue(5);
    const QStringList before = FormsFixture::visibleColourState();
    MessageBoxRecorder boxes;
    QSignalSpy cancelled(picker(), &ScreenColourPicker::cancelled);

    startPicking(QPoint(171, 150));
    QTRY_COMPARE_WITH_TIMEOUT(cancelled.count(), 1, 5000);
    QCOMPARE(boxes.calls().size(), 1);
    QCOMPARE(boxes.calls().first().text, QStringLiteral("Ein anderes Programm hält gerade die Tastatur fest."));
    QCOMPARE(boxes.calls().first().flags, MB_ICONERROR);
    QCOMPARE(FormsFixture::visibleColourState(), before);
}

// Whether the desktop portal is there is asked when the user opens the menu or picks, never at start-up: a
// session bus stands ready while both windows are made and shown in a Wayland session, and nobody knocks.
void TestScreenColourPicker::startUpLeavesTheSessionBusAlone()
{
    m_forms.reset();
    const QTemporaryDir folder;
    SilentBus bus(folder.filePath(QStringLiteral("bus")));
    QVERIFY(bus.Start());
    const QByteArray busBefore = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus.Path().toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", "wayland-tintora-test");

    m_forms = std::make_unique<FormsFixture>();
    const bool shown = FormsFixture::showMain();
    QTest::qWait(100);
    const int knocks = bus.Knocks();

    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DBUS_SESSION_BUS_ADDRESS", busBefore);
    QVERIFY(shown);
    QCOMPARE(knocks, 0);
}

QTEST_MAIN(TestScreenColourPicker)
#include "tst_screencolourpicker.moc"
