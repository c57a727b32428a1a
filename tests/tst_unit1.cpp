// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Channels.h"
#include "Controls.h"
#include "FormsFixture.h"
#include "MessageBox.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using channels::display;
using channels::displays;
using channels::slider;
using mixer::Channel;

// Registers Channel with the meta-type system so it can serve as a column type in the data tables
// below and be read back with QFETCH.
Q_DECLARE_METATYPE(mixer::Channel)

namespace {

// Returns the three display texts in red, green, blue order, the order every expected list in
// these tests uses.
QStringList displayTexts()
{
    return {Form1->NumericEdit1->text(), Form1->NumericEdit2->text(), Form1->NumericEdit3->text()};
}

// Sets the sliders one after another, so one handler runs per slider whose value actually changes,
// red first and blue last.
void setSliders(int red, int green, int blue)
{
    Form1->ScrollBar1->setValue(red);
    Form1->ScrollBar2->setValue(green);
    Form1->ScrollBar3->setValue(blue);
}

} // namespace

// Checks the main window (Form1) and its controls against the layout and against user actions;
// each test function starts from the newly built forms that init provides.
class TestUnit1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startState();
    void layoutValuesArrive();
    void sliderChangeColoursAndTexts_data();
    void sliderChangeColoursAndTexts();
    void slidersStepByOneWithTheKeyboard_data();
    void slidersStepByOneWithTheKeyboard();
    void detachCaptionFollowsTheChannelMovedLast();
    void modeButtonsRewriteTextsAndLampsOnly_data();
    void modeButtonsRewriteTextsAndLampsOnly();
    void resetRunsTheHandlersOfMovedSlidersInOrder_data();
    void resetRunsTheHandlersOfMovedSlidersInOrder();
    void copyPutsTheFieldOnTheClipboardAndRestoresTheCode();
    void paintKeepsBackgroundsButWhitensTexts();
    void laterPaintKeepsHexadecimalMode();
    void formPaintRunsOnExposureOnly();
    void beendenClosesTheWindow();

private:
    // Owns the forms for one test function: created in init and destroyed in cleanup, so slider
    // values and colours do not carry over between tests.
    std::unique_ptr<FormsFixture> m_forms;
};

void TestUnit1::init()
{
    // Any Qt warning about a missing slot or signal fails the test, so a connection that names one
    // that does not exist shows up as a failure rather than doing nothing.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("No such (slot|signal)")));
    m_forms = std::make_unique<FormsFixture>();
    // The result of showMain is checked because every test below reads or clicks widgets of the
    // shown main window.
    QVERIFY(FormsFixture::showMain());
}

void TestUnit1::cleanup()
{
    m_forms.reset();
}

void TestUnit1::startState()
{
    // Expected defaults are decimal mode (first lamp lit, second dark) and every channel at 0,
    // giving black backgrounds with white text and code #000000; the refresh button is hidden and
    // the result window is not shown.
    QCOMPARE(HexMode, false);
    QCOMPARE(displayTexts(), QStringList({"0", "0", "0"}));
    for (TNumericEdit *edit : displays()) {
        QCOMPARE(Color(edit), clBlack);
        QCOMPARE(FontColor(edit), clWhite);
    }
    QCOMPARE(Color(Form1->Panel1), clBlack);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#000000"));
    QVERIFY(Form1->ZorbLed1->isOn());
    QVERIFY(!Form1->ZorbLed2->isOn());
    QVERIFY(!Form1->EncartaButton5->isVisible());
    QCOMPARE(Form1->EncartaButton4->Color(), clBtnFace);
    QCOMPARE(FontColor(Form1->EncartaButton4), clBlack);
    QVERIFY(!Form2->isVisible());
    // Keyboard focus starts on the red slider, so arrow keys move red before anything is clicked.
    QCOMPARE(QApplication::focusWidget(), Form1->ScrollBar1);
}

void TestUnit1::layoutValuesArrive()
{
    for (TNumericEdit *edit : displays()) {
        // Each display holds three integer digits and no fraction digits, enough for the 0 to 255
        // range of the sliders.
        QCOMPARE(edit->GetVorkomma(), 3);
        QCOMPARE(edit->GetNachkomma(), 0);
        QCOMPARE(edit->GetSeperator(), QStringLiteral(","));
        QCOMPARE(edit->MaxLength(), 3);
        QVERIFY(edit->isReadOnly());
        QVERIFY(!edit->ShowErrorMessage);
    }
    for (Channel channel : channels::kAll) {
        QCOMPARE(slider(channel)->maximum(), 255);
        QCOMPARE(slider(channel)->singleStep(), 1);
        // The page step is 1 as well, so PageUp and PageDown move by a single unit like the arrow
        // keys, as the keyboard test confirms.
        QCOMPARE(slider(channel)->pageStep(), 1);
    }
    QCOMPARE(Form1->EncartaButton3->ColorOver(), clYellow);
    QCOMPARE(Form1->EncartaButton3->ColorDown(), TColor(704216));
    QCOMPARE(FontColor(Form1->EncartaButton3), clNavy);
    QCOMPARE(Form1->EncartaButton6->ColorOver(), clRed);
    QCOMPARE(Form1->EncartaButton6->ColorOverCaption(), clWhite);
    QCOMPARE(Form1->EncartaButton6->ColorDown(), TColor(704216));

    QCOMPARE(Form1->windowTitle(), QStringLiteral("Tintora - Das Tool zur Farbmischung    V1.10 Beta"));
    QCOMPARE(Form1->size(), QSize(593, 279));
    // Equal minimum and maximum sizes fix the window's size; together with the absent maximise
    // hint, it cannot be enlarged.
    QCOMPARE(Form1->minimumSize(), Form1->maximumSize());
    QVERIFY(!Form1->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(Form1->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(Form1->Position(), TForm::poScreenCenter);
}

void TestUnit1::sliderChangeColoursAndTexts_data()
{
    QTest::addColumn<bool>("hexMode");
    QTest::addColumn<Channel>("channel");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // The rows show the byte order of TColor: red 255 gives background 0x0000FF but code #FF0000,
    // so red sits in the lowest byte and blue in the highest, the reverse of the code text.
    QTest::addColumn<uint>("background");
    QTest::addColumn<uint>("textColor");
    QTest::addColumn<QString>("code");

    QTest::newRow("red 255") << false << Channel::Red << 255 << "255" << 0x0000FFu << 0xFFFFFFu << "#FF0000";
    // The two green rows bracket the point where the text colour flips: at green 149 the text
    // stays white, at 150 it turns black.
    QTest::newRow("green 149 white") << false << Channel::Green << 149 << "149" << 0x009500u << 0xFFFFFFu << "#009500";
    QTest::newRow("green 150 black") << false << Channel::Green << 150 << "150" << 0x009600u << 0x000000u << "#009600";
    QTest::newRow("blue 255") << false << Channel::Blue << 255 << "255" << 0xFF0000u << 0xFFFFFFu << "#0000FF";
    // In hex mode each channel shows two upper-case digits with a trailing h; 171 becomes ABh, and
    // 9 keeps its leading zero as 09h.
    QTest::newRow("hex red 171") << true << Channel::Red << 171 << "ABh" << 0x0000ABu << 0xFFFFFFu << "#AB0000";
    QTest::newRow("hex blue 9") << true << Channel::Blue << 9 << "09h" << 0x090000u << 0xFFFFFFu << "#000009";
}

void TestUnit1::sliderChangeColoursAndTexts()
{
    QFETCH(bool, hexMode);
    QFETCH(Channel, channel);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(uint, background);
    QFETCH(uint, textColor);
    QFETCH(QString, code);

    // Hex mode is entered before the slider moves, so the row checks the text the slider handler
    // itself writes in that mode.
    if (hexMode)
        FormsFixture::click(Form1->EncartaButton2);
    slider(channel)->setValue(value);

    QCOMPARE(display(channel)->text(), text);
    QCOMPARE(Color(display(channel)), background);
    QCOMPARE(FontColor(display(channel)), textColor);
    // The mixing panel and the detach button face take the same colour as the display, which with
    // only one channel moved equals the whole mix.
    QCOMPARE(Color(Form1->Panel1), background);
    QCOMPARE(Form1->EncartaButton4->Color(), background);
    QCOMPARE(FontColor(Form1->EncartaButton4), textColor);
    QCOMPARE(Form1->Edit1->text(), code);
}

void TestUnit1::slidersStepByOneWithTheKeyboard_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("expected");

    QTest::newRow("right") << 10 << Qt::Key_Right << 11;
    QTest::newRow("down") << 10 << Qt::Key_Down << 11;
    QTest::newRow("page down") << 10 << Qt::Key_PageDown << 11;
    QTest::newRow("left") << 10 << Qt::Key_Left << 9;
    QTest::newRow("up") << 10 << Qt::Key_Up << 9;
    QTest::newRow("page up") << 10 << Qt::Key_PageUp << 9;
    QTest::newRow("home") << 10 << Qt::Key_Home << 0;
    QTest::newRow("end") << 10 << Qt::Key_End << 255;
    QTest::newRow("left at 0") << 0 << Qt::Key_Left << 0;
}

void TestUnit1::slidersStepByOneWithTheKeyboard()
{
    QFETCH(int, start);
    QFETCH(Qt::Key, key);
    QFETCH(int, expected);

    Form1->ScrollBar1->setValue(start);
    QTest::keyClick(Form1->ScrollBar1, key);
    QCOMPARE(Form1->ScrollBar1->value(), expected);
    QCOMPARE(Form1->NumericEdit1->text(), QString::number(expected));
}

void TestUnit1::detachCaptionFollowsTheChannelMovedLast()
{
    Form1->ScrollBar2->setValue(200);
    QCOMPARE(FontColor(Form1->EncartaButton4), clBlack);
    // Green 200 alone gave a black caption, yet adding red 10 gives the mix 0x00C80A with a white
    // caption: the caption is chosen from the value of the channel just moved, not from the mix.
    Form1->ScrollBar1->setValue(10);
    QCOMPARE(FontColor(Form1->EncartaButton4), clWhite);
    QCOMPARE(Form1->EncartaButton4->Color(), TColor(0x00C80A));
}

void TestUnit1::modeButtonsRewriteTextsAndLampsOnly_data()
{
    QTest::addColumn<bool>("hexadecimal");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("Hexadezimal") << true << QStringList({"0Ah", "C8h", "FFh"});
    QTest::newRow("Dezimal") << false << QStringList({"10", "200", "255"});
}

void TestUnit1::modeButtonsRewriteTextsAndLampsOnly()
{
    QFETCH(bool, hexadecimal);
    QFETCH(QStringList, texts);

    // Sliders at 10, 200 and 255 give the code #0AC8FF, which must come through either switch
    // unchanged.
    setSliders(10, 200, 255);
    // For the decimal row, the form is first put into hex mode, so every row really switches modes
    // instead of clicking the mode that is already active.
    if (!hexadecimal)
        FormsFixture::click(Form1->EncartaButton2);
    // Colours are captured before the switch and compared after it, because a mode button may
    // rewrite only the texts and the two lamps.
    const TColor panel = Color(Form1->Panel1);
    const TColor detachFace = Form1->EncartaButton4->Color();
    const TColor detachCaption = FontColor(Form1->EncartaButton4);
    const QList<TColor> backgrounds = {Color(Form1->NumericEdit1), Color(Form1->NumericEdit2),
                                       Color(Form1->NumericEdit3)};

    FormsFixture::click(hexadecimal ? Form1->EncartaButton2 : Form1->EncartaButton1);

    QCOMPARE(HexMode, hexadecimal);
    QCOMPARE(displayTexts(), texts);
    QCOMPARE(Form1->ZorbLed1->isOn(), !hexadecimal);
    QCOMPARE(Form1->ZorbLed2->isOn(), hexadecimal);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#0AC8FF"));
    QCOMPARE(Color(Form1->Panel1), panel);
    QCOMPARE(Form1->EncartaButton4->Color(), detachFace);
    QCOMPARE(FontColor(Form1->EncartaButton4), detachCaption);
    QCOMPARE(QList<TColor>({Color(Form1->NumericEdit1), Color(Form1->NumericEdit2), Color(Form1->NumericEdit3)}),
             backgrounds);
    // Neither mode button shows the refresh button while the result window is hidden.
    QVERIFY(!Form1->EncartaButton5->isVisible());
}

void TestUnit1::resetRunsTheHandlersOfMovedSlidersInOrder_data()
{
    QTest::addColumn<QList<int>>("start");
    QTest::addColumn<QList<int>>("handlersRun");
    QTest::addColumn<QStringList>("codesSeen");

    // With 10, 200, 0 only red and green were moved, so only handlers 1 and 2 run; after red
    // resets the code reads #00C800 because green still holds 200, and after green it reads
    // #000000.
    QTest::newRow("10, 200, 0") << QList<int>{10, 200, 0} << QList<int>{1, 2} << QStringList({"#00C800", "#000000"});
    // Nothing was moved, so the reset changes no slider value and no handler runs.
    QTest::newRow("all at 0") << QList<int>{0, 0, 0} << QList<int>{} << QStringList();
    // Only blue moved; its handler sees #000000 because red and green were already 0.
    QTest::newRow("only blue") << QList<int>{0, 0, 7} << QList<int>{3} << QStringList({"#000000"});
}

void TestUnit1::resetRunsTheHandlersOfMovedSlidersInOrder()
{
    QFETCH(QList<int>, start);
    QFETCH(QList<int>, handlersRun);
    QFETCH(QStringList, codesSeen);

    setSliders(start[0], start[1], start[2]);
    // Hex mode is switched on so the spies can show that the reset returns to decimal before the
    // first slider handler runs.
    FormsFixture::click(Form1->EncartaButton2);
    // Any face other than clBtnFace, so the final check proves that the reset restores the detach
    // button's face.
    Form1->EncartaButton4->SetColor(0x123456);

    QList<int> run;
    QStringList seen;
    // Index 1, 2 or 3 names the red, green or blue handler; each lambda captures it by value and
    // so keeps its own.
    int index = 1;
    QObject context; // ends the connections with this test function
    for (TScrollBar *bar : {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3}) {
        // Connected after the layout's binding, so this sees what the handler has just done.
        connect(bar, &QScrollBar::valueChanged, &context, [&, index] {
            run.append(index);
            seen.append(Form1->Edit1->text());
            // The reset must already be back in decimal mode when it moves a slider, and the moved
            // channel's display must read 0 once its handler has run.
            QCOMPARE(HexMode, false);
            QCOMPARE(display(Channel(index - 1))->text(), QStringLiteral("0"));
        });
        ++index;
    }

    FormsFixture::click(Form1->EncartaButton3);

    // Handlers run in red, green, blue order and only for sliders whose value changed, since
    // setting a slider to the value it already holds emits nothing.
    QCOMPARE(run, handlersRun);
    QCOMPARE(seen, codesSeen);
    QCOMPARE(displayTexts(), QStringList({"0", "0", "0"}));
    for (TNumericEdit *edit : displays())
        QCOMPARE(Color(edit), clBlack);
    QCOMPARE(Color(Form1->Panel1), clBlack);
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#000000"));
    QVERIFY(Form1->ZorbLed1->isOn());
    QVERIFY(!Form1->ZorbLed2->isOn());
    QCOMPARE(HexMode, false);
    QCOMPARE(Form1->EncartaButton4->Color(), clBtnFace);
    QCOMPARE(FontColor(Form1->EncartaButton4), clBlack);
}

void TestUnit1::copyPutsTheFieldOnTheClipboardAndRestoresTheCode()
{
    setSliders(1, 2, 3);
    Form1->Edit1->setFocus();
    Form1->Edit1->selectAll();
    // The typed text replaces the selected code, so the field holds text that no slider setting
    // could produce.
    QTest::keyClicks(Form1->Edit1, QStringLiteral("irgendwas"));

    QString clipboardWhileOpen;
    QString fieldWhileOpen;
    // The callback runs while the message box is open and records the clipboard and the field at
    // that moment.
    MessageBoxRecorder boxes([&] {
        clipboardWhileOpen = QApplication::clipboard()->text();
        fieldWhileOpen = Form1->Edit1->text();
    });
    FormsFixture::click(Form1->HemisphereButton1);

    // Exactly one box appears, with an OK button only, and while it is open both the clipboard and
    // the field hold the typed text.
    QCOMPARE(boxes.calls().size(), 1);
    QCOMPARE(boxes.calls().first().text, QStringLiteral("Hexadizimalwert wurde in die\nZwischenablage kopiert."));
    QCOMPARE(boxes.calls().first().caption, QStringLiteral("Mitteilung ..."));
    QCOMPARE(boxes.calls().first().flags, MB_OK);
    QCOMPARE(clipboardWhileOpen, QStringLiteral("irgendwas"));
    QCOMPARE(fieldWhileOpen, QStringLiteral("irgendwas"));
    // Once the box is dismissed, the field goes back to the code for sliders 1, 2, 3, but the
    // clipboard keeps what was copied.
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#010203"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("irgendwas"));
}

void TestUnit1::paintKeepsBackgroundsButWhitensTexts()
{
    Form1->ScrollBar2->setValue(200);
    QCOMPARE(FontColor(Form1->NumericEdit2), clBlack);

    // Green 200 made that display's text black; a fresh exposure repaints it white while its
    // background, its text and the code stay as they were.
    QVERIFY(FormsFixture::exposeMainAgain());

    QCOMPARE(FontColor(Form1->NumericEdit2), clWhite);
    QCOMPARE(Color(Form1->NumericEdit2), TColor(0x00C800));
    QCOMPARE(Form1->NumericEdit2->text(), QStringLiteral("200"));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("#00C800"));
}

void TestUnit1::laterPaintKeepsHexadecimalMode()
{
    Form1->ScrollBar1->setValue(171);
    FormsFixture::click(Form1->EncartaButton2);

    // Hex mode survives a repaint: the lamps stay swapped, red keeps ABh, and a slider moved
    // afterwards still writes hex, so 10 becomes 0Ah.
    QVERIFY(FormsFixture::exposeMainAgain());

    QCOMPARE(HexMode, true);
    QVERIFY(!Form1->ZorbLed1->isOn());
    QVERIFY(Form1->ZorbLed2->isOn());
    QCOMPARE(Form1->NumericEdit1->text(), QStringLiteral("ABh"));
    Form1->ScrollBar2->setValue(10);
    QCOMPARE(Form1->NumericEdit2->text(), QStringLiteral("0Ah"));
}

void TestUnit1::formPaintRunsOnExposureOnly()
{
    // Counts emissions of the form's OnPaint signal from this point on.
    QSignalSpy paints(Form1, &TForm::OnPaint);

    QTest::mouseMove(Form1->EncartaButton1);
    Form1->Edit1->setFocus();
    QTest::keyClicks(Form1->Edit1, QStringLiteral("abc"));
    for (int value = 1; value <= 40; ++value)
        Form1->ScrollBar3->setValue(value);
    FormsFixture::click(Form1->EncartaButton2);
    // Queued events are run first, so a paint caused by any of the steps above would already be
    // counted.
    QCoreApplication::processEvents();
    // Mouse moves, typing, forty slider changes and a mode click cause no OnPaint; only the new
    // exposure below does.
    QCOMPARE(paints.count(), 0);

    QVERIFY(FormsFixture::exposeMainAgain());
    QVERIFY(paints.count() >= 1);
}

void TestUnit1::beendenClosesTheWindow()
{
    // EncartaButton6 closes the main window.
    FormsFixture::click(Form1->EncartaButton6);
    QVERIFY(!Form1->isVisible());
}

QTEST_MAIN(TestUnit1)
#include "tst_unit1.moc"
