// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Controls.h"
#include "FormsFixture.h"
#include "MessageBox.h"

#include <QTest>
#include <memory>

namespace {

// One entry per event whose effect on the refresh button is fixed by the table in
// refreshButtonProtocol_data; perform maps each entry to the user action or window event that
// causes it.
enum class Action {
    MainPaint,
    MainActivate,
    MouseMoveOverBareSurface,
    MouseMoveOverControl,
    SliderChange,
    Dezimal,
    Hexadezimal,
    Losgeloest,
    Aktualisieren,
    ResetWithSlidersAtZero,
    Copy,
    ResultShow,
    ResultActivate,
    ResultMouseDown,
    ResultMouseUp,
    ResultDeactivate,
    ResultClose,
    ResultDestroy,
};

bool refreshButtonShown()
{
    // isVisibleTo(Form1) reads the button's own shown or hidden state, regardless of whether the
    // main window itself is visible at that moment.
    return Form1->EncartaButton5->isVisibleTo(Form1);
}

// Whether the action got where it goes (a window active, a paint seen), for the test to QVERIFY.
bool perform(Action action)
{
    switch (action) {
    case Action::MainPaint:
        return FormsFixture::exposeMainAgain();
    case Action::MainActivate:
        // The result window, when shown, is activated first so that Form1 really gains activation
        // afterwards; with the result window hidden, the first call gets nullptr.
        return FormsFixture::activate(Form2->isVisible() ? static_cast<QWidget *>(Form2) : nullptr) &&
               FormsFixture::activate(Form1);
    case Action::MouseMoveOverBareSurface:
        // Moves over the form's own surface at (5, 5), unlike the next case, which moves over a
        // label.
        return FormsFixture::moveMouseOverBareSurface(Form1, QPoint(5, 5));
    case Action::MouseMoveOverControl:
        QTest::mouseMove(Form1->Label6);
        break;
    case Action::SliderChange:
        Form1->ScrollBar2->setValue(Form1->ScrollBar2->value() + 1);
        break;
    case Action::Dezimal:
        FormsFixture::click(Form1->EncartaButton1);
        break;
    case Action::Hexadezimal:
        FormsFixture::click(Form1->EncartaButton2);
        break;
    case Action::Losgeloest:
        FormsFixture::click(Form1->EncartaButton4);
        break;
    case Action::Aktualisieren:
        // Calls the click handler directly instead of clicking, so the rows where the refresh
        // button starts hidden still run its action.
        Form1->EncartaButton5Click();
        break;
    case Action::ResetWithSlidersAtZero:
        FormsFixture::click(Form1->EncartaButton3);
        break;
    case Action::Copy: {
        // The recorder lives only for this click, so the copy's message box is recorded instead of
        // blocking the test.
        MessageBoxRecorder boxes;
        FormsFixture::click(Form1->HemisphereButton1);
        break;
    }
    case Action::ResultShow:
        // Hiding first makes show() take effect even when the window is already visible.
        Form2->hide();
        Form2->show();
        break;
    case Action::ResultActivate:
        // Form1 is activated first so that Form2 really gains activation.
        return FormsFixture::activate(Form1) && FormsFixture::activate(Form2);
    case Action::ResultMouseDown:
        QTest::mousePress(Form2, Qt::LeftButton, {}, QPoint(50, 50));
        break;
    case Action::ResultMouseUp:
        QTest::mouseRelease(Form2, Qt::LeftButton, {}, QPoint(50, 50));
        break;
    case Action::ResultDeactivate:
        // Form2 first, then Form1, so that Form2 loses activation to the main window.
        return FormsFixture::activate(Form2) && FormsFixture::activate(Form1);
    case Action::ResultClose:
        Form2->close();
        break;
    case Action::ResultDestroy:
        // Runs the result window's pre-destruction handler without deleting the window, which
        // stays owned by the fixture.
        Form2->BeforeDestruction();
        break;
    }
    // The cases that only send input count as reached; only the activation and paint cases can
    // report failure.
    return true;
}

} // namespace

// Lets Action serve as a QFETCH column type; the macro stays outside the anonymous namespace
// because it has to be used at global scope.
Q_DECLARE_METATYPE(Action)

class TestUnit2 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void layoutValuesArrive();
    void losgeloestShowsTheMixedColourOnTop();
    void resultKeepsItsColourUntilAktualisieren();
    void losgeloestWhileVisibleRecolours();
    void losgeloestRestoresAMinimisedResultWindow();
    void closingHidesWindowAndRefreshButtonForGood();
    void resetKeepsTheResultColour();
    void refreshButtonProtocol_data();
    void refreshButtonProtocol();

private:
    std::unique_ptr<FormsFixture> m_forms;
};

void TestUnit2::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No such (slot|signal)")));
    m_forms = std::make_unique<FormsFixture>();
    QVERIFY(FormsFixture::showMain());
}

void TestUnit2::cleanup()
{
    m_forms.reset();
}

void TestUnit2::layoutValuesArrive()
{
    QCOMPARE(Form2->windowTitle(), QStringLiteral("   Mischergebnis"));
    QCOMPARE(Form2->size(), QSize(177, 180));
    QCOMPARE(Form2->FormStyle(), TForm::fsStayOnTop);
    QVERIFY(Form2->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(Form2->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The result window's colour starts as the palette's button colour, not black.
    QCOMPARE(Color(Form2), fromQColor(Form2->palette().color(QPalette::Button)));
    QVERIFY(!Form2->isVisible());
}

void TestUnit2::losgeloestShowsTheMixedColourOnTop()
{
    Form1->ScrollBar1->setValue(255);
    Form1->ScrollBar2->setValue(128);

    FormsFixture::click(Form1->EncartaButton4);

    QVERIFY(Form2->isVisible());
    // Red 255 and green 128 give 0x0080FF, with red in the low byte.
    QCOMPARE(Color(Form2), TColor(0x0080FF));
    QCOMPARE(Form2->pos(), QPoint(739, 182));
    QVERIFY(refreshButtonShown());
    // Activation arrives from the window system after the click returns, so it is polled.
    QTRY_COMPARE(QApplication::activeWindow(), Form2);
}

void TestUnit2::resultKeepsItsColourUntilAktualisieren()
{
    FormsFixture::click(Form1->EncartaButton4);
    Form1->ScrollBar3->setValue(99);

    // Detaching with every channel at 0 painted the window black; blue moved to 99 afterwards
    // leaves it black until the refresh button gives 0x630000, 99 in the blue byte.
    QCOMPARE(Color(Form2), clBlack);
    QVERIFY(refreshButtonShown());

    FormsFixture::click(Form1->EncartaButton5);
    QCOMPARE(Color(Form2), TColor(0x630000));
}

void TestUnit2::losgeloestWhileVisibleRecolours()
{
    FormsFixture::click(Form1->EncartaButton4);
    Form1->ScrollBar1->setValue(40);
    // Form1 is made active again so that the second click has to activate the result window anew.
    QVERIFY(FormsFixture::activate(Form1));

    FormsFixture::click(Form1->EncartaButton4);

    // Red 40 is 0x28, so the second detach click recolours the already visible window without the
    // refresh button.
    QCOMPARE(Color(Form2), TColor(0x000028));
    QTRY_COMPARE(QApplication::activeWindow(), Form2);
}

// Minimised, the result window is only an entry on the task bar: "Losgelöst" puts it back on the screen.
void TestUnit2::losgeloestRestoresAMinimisedResultWindow()
{
    FormsFixture::click(Form1->EncartaButton4);
    Form2->showMinimized();
    // Minimising completes asynchronously, so it is polled.
    QTRY_VERIFY(Form2->isMinimized());
    Form1->ScrollBar2->setValue(200);
    QVERIFY(FormsFixture::activate(Form1));

    FormsFixture::click(Form1->EncartaButton4);

    QVERIFY(!Form2->isMinimized());
    QVERIFY(Form2->isVisible());
    // Green 200 lands in the middle byte: 0x00C800.
    QCOMPARE(Color(Form2), TColor(0x00C800));
    QTRY_COMPARE(QApplication::activeWindow(), Form2);
}

void TestUnit2::closingHidesWindowAndRefreshButtonForGood()
{
    FormsFixture::click(Form1->EncartaButton4);
    Form2->close();

    // Closing also hides the refresh button, and neither a slider change nor either mode button
    // brings it back while the result window stays closed.
    QVERIFY(!Form2->isVisible());
    QVERIFY(!refreshButtonShown());
    QVERIFY(FormsFixture::activate(Form1));
    Form1->ScrollBar1->setValue(5);
    FormsFixture::click(Form1->EncartaButton2);
    FormsFixture::click(Form1->EncartaButton1);
    QVERIFY(!refreshButtonShown());

    // Only detaching again shows both the window and the button.
    FormsFixture::click(Form1->EncartaButton4);
    QVERIFY(Form2->isVisible());
    QVERIFY(refreshButtonShown());
}

void TestUnit2::resetKeepsTheResultColour()
{
    Form1->ScrollBar1->setValue(10);
    FormsFixture::click(Form1->EncartaButton4);
    QVERIFY(FormsFixture::activate(Form1));
    // The button is hidden by hand so that the check after the reset shows the reset made it
    // visible again.
    Form1->EncartaButton5->hide();

    // The reset moves red from 10 to 0, and that slider's handler shows the button because the
    // result window is visible; the window itself keeps 0x00000A.
    FormsFixture::click(Form1->EncartaButton3);

    QCOMPARE(Color(Form2), TColor(0x00000A));
    QVERIFY(refreshButtonShown());
}

void TestUnit2::refreshButtonProtocol_data()
{
    // resultVisible opens the result window before the action, and shownBefore forces the refresh
    // button's state, so each row tests only what the action changes.
    QTest::addColumn<bool>("resultVisible");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("shownAfter");

    // A repaint of the main window hides the button even while the result window is visible.
    QTest::newRow("main paint hides it, result visible") << true << true << Action::MainPaint << false;
    QTest::newRow("main activate shows it, result visible") << true << false << Action::MainActivate << true;
    QTest::newRow("main activate, result hidden") << false << false << Action::MainActivate << false;
    QTest::newRow("mouse over bare surface shows it") << true << false << Action::MouseMoveOverBareSurface << true;
    QTest::newRow("mouse over bare surface, result hidden")
        << false << false << Action::MouseMoveOverBareSurface << false;
    QTest::newRow("mouse over a control does not") << true << false << Action::MouseMoveOverControl << false;
    QTest::newRow("slider shows it, result visible") << true << false << Action::SliderChange << true;
    QTest::newRow("slider, result hidden") << false << false << Action::SliderChange << false;
    QTest::newRow("Dezimal shows it, result visible") << true << false << Action::Dezimal << true;
    QTest::newRow("Hexadezimal, result hidden") << false << false << Action::Hexadezimal << false;
    // Detaching shows the button whatever its earlier state, since it also shows the result
    // window.
    QTest::newRow("Losgeloest shows it always") << false << false << Action::Losgeloest << true;
    QTest::newRow("Aktualisieren leaves it hidden") << true << false << Action::Aktualisieren << false;
    QTest::newRow("Aktualisieren leaves it shown") << true << true << Action::Aktualisieren << true;
    // A reset with every slider at 0 moves none of them, so no slider handler runs and the button
    // stays hidden.
    QTest::newRow("reset at zero leaves it hidden") << true << false << Action::ResetWithSlidersAtZero << false;
    QTest::newRow("copy leaves it hidden") << true << false << Action::Copy << false;
    QTest::newRow("result show") << true << false << Action::ResultShow << true;
    QTest::newRow("result activate") << true << false << Action::ResultActivate << true;
    QTest::newRow("result mouse down") << true << false << Action::ResultMouseDown << true;
    QTest::newRow("result mouse up") << true << false << Action::ResultMouseUp << true;
    QTest::newRow("result deactivate, then main activate") << true << true << Action::ResultDeactivate << true;
    QTest::newRow("result close") << true << true << Action::ResultClose << false;
    QTest::newRow("result destroy") << true << true << Action::ResultDestroy << false;
}

void TestUnit2::refreshButtonProtocol()
{
    QFETCH(bool, resultVisible);
    QFETCH(bool, shownBefore);
    QFETCH(Action, action);
    QFETCH(bool, shownAfter);

    if (resultVisible) {
        FormsFixture::click(Form1->EncartaButton4);
        // Waiting for exposure lets the events that come with showing the window run before the
        // button's state is forced, so they cannot change it afterwards.
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
    }
    Form1->EncartaButton5->setVisible(shownBefore);

    // The result of perform is verified because a missed activation or paint would leave the row's
    // outcome meaningless.
    QVERIFY(perform(action));

    QCOMPARE(refreshButtonShown(), shownAfter);
}

QTEST_MAIN(TestUnit2)
#include "tst_unit2.moc"
