// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// The edit base: the KeyPress hook as the window system feeds it, MaxLength and the selection.

#include "TCustomEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <functional>

namespace {

// Records every character the hook sees and lets a test decide what becomes of it.
class HookedEdit : public TCustomEdit
{
public:
    using TCustomEdit::TCustomEdit;

    QByteArray seen;
    std::function<void(char &)> decide;

protected:
    void KeyPress(char &Key) override
    {
        seen.append(Key);
        if (decide)
            decide(Key);
        TCustomEdit::KeyPress(Key);
    }
};

} // namespace

class TestTCustomEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hookSeesTypedCharacters_data();
    void hookSeesTypedCharacters();
    void typedCharacterEntersAsTheHookSawIt_data();
    void typedCharacterEntersAsTheHookSawIt();
    void keyZeroDiscardsTheKeystroke();
    void changedKeyIsWhatTheEditReceives();
    void inheritedHookRaisesOnKeyPress();
    void deadKeyInputPassesTheHook();
    void droppingCtrlVStopsOnlyThatShortcut();
    void maxLengthLimitsTypedInputOnly();
    void selStartAndSelLength();
};

void TestTCustomEdit::hookSeesTypedCharacters_data()
{
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QByteArray>("seen");

    QTestEventList letters;
    letters.addKeyClicks(QStringLiteral("a1,"));
    QTest::newRow("printable") << letters << QByteArray("a1,");

    QTestEventList controls;
    controls.addKeyClick(Qt::Key_Backspace);
    controls.addKeyClick(Qt::Key_Return);
    controls.addKeyClick(Qt::Key_Enter);
    controls.addKeyClick(Qt::Key_Escape);
    QTest::newRow("backspace enter escape") << controls << QByteArray("\x08\x0d\x0d\x1b");

    QTestEventList shortcuts;
    shortcuts.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    shortcuts.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    shortcuts.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    shortcuts.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    QTest::newRow("ctrl c v x z") << shortcuts << QByteArray("\x03\x16\x18\x1a");

    QTestEventList keysThatTypeNothing;
    keysThatTypeNothing.addKeyClick(Qt::Key_Delete);
    keysThatTypeNothing.addKeyClick(Qt::Key_Left);
    keysThatTypeNothing.addKeyClick(Qt::Key_Home);
    keysThatTypeNothing.addKeyClick(Qt::Key_Insert, Qt::ShiftModifier);
    QTest::newRow("delete arrows home insert") << keysThatTypeNothing << QByteArray();
}

void TestTCustomEdit::hookSeesTypedCharacters()
{
    QFETCH(QTestEventList, events);
    QFETCH(QByteArray, seen);

    HookedEdit edit;
    events.simulate(&edit);
    QCOMPARE(edit.seen, seen);
}

// The hook sees each character in the code page, and the edit takes exactly what the hook approved: a
// character the code page lacks reaches both as '?', so a filter's verdict and the text never differ.
void TestTCustomEdit::typedCharacterEntersAsTheHookSawIt_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("composed");
    QTest::addColumn<QByteArray>("seen");
    QTest::addColumn<QString>("text");

    const QStringList inCodePage = {QStringLiteral("ä"), QStringLiteral("€"), QStringLiteral("?")};
    const QStringList outside = {QStringLiteral("Ж"), QStringLiteral("ł"), QString(QChar(0xE000)), QStringLiteral("😀")};
    QTest::newRow("code page") << inCodePage << false << QByteArray("\xE4\x80?") << QStringLiteral("ä€?");
    QTest::newRow("code page, composed") << inCodePage << true << QByteArray("\xE4\x80?") << QStringLiteral("ä€?");
    QTest::newRow("outside the code page") << outside << false << QByteArray("????") << QStringLiteral("????");
    QTest::newRow("outside the code page, composed") << outside << true << QByteArray("????") << QStringLiteral("????");
}

void TestTCustomEdit::typedCharacterEntersAsTheHookSawIt()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, composed);
    QFETCH(QByteArray, seen);
    QFETCH(QString, text);

    HookedEdit edit;
    edit.setFocus();
    for (const QString &key : keys) {
        if (composed) {
            QInputMethodEvent commit(QString(), {});
            commit.setCommitString(key);
            QApplication::sendEvent(&edit, &commit);
        } else {
            QTest::sendKeyEvent(QTest::Press, &edit, Qt::Key_unknown, key, Qt::NoModifier);
        }
    }
    QCOMPARE(edit.seen, seen);
    QCOMPARE(edit.text(), text);
}

void TestTCustomEdit::keyZeroDiscardsTheKeystroke()
{
    HookedEdit edit;
    edit.decide = [](char &key) {
        if (key == 'x')
            key = 0;
    };
    QTest::keyClicks(&edit, QStringLiteral("axb"));
    QCOMPARE(edit.text(), QStringLiteral("ab"));
}

void TestTCustomEdit::changedKeyIsWhatTheEditReceives()
{
    HookedEdit edit;
    edit.decide = [](char &key) {
        if (key == 'a')
            key = 'B';
        else if (key == 'e')
            key = static_cast<char>(0x80);
        else if (key == 'x')
            key = 8;
    };
    QTest::keyClicks(&edit, QStringLiteral("1a2e3x"));
    QCOMPARE(edit.text(), QStringLiteral("1B2") + QChar(0x20AC));
}

void TestTCustomEdit::inheritedHookRaisesOnKeyPress()
{
    TCustomEdit edit;
    QByteArray raised;
    connect(&edit, &TCustomEdit::OnKeyPress, &edit, [&](char &key) {
        raised.append(key);
        if (key == '2')
            key = 0;
    });
    QTest::keyClicks(&edit, QStringLiteral("123"));
    QCOMPARE(raised, QByteArray("123"));
    QCOMPARE(edit.text(), QStringLiteral("13"));
}

void TestTCustomEdit::deadKeyInputPassesTheHook()
{
    HookedEdit edit;
    edit.decide = [](char &key) {
        if (key == static_cast<char>(0xE9))
            key = 0;
    };
    edit.setFocus();
    QInputMethodEvent accented(QString(), {});
    accented.setCommitString(QStringLiteral("éô"));
    QApplication::sendEvent(&edit, &accented);

    QCOMPARE(edit.seen, QByteArray("\xE9\xF4"));
    QCOMPARE(edit.text(), QStringLiteral("ô"));
}

void TestTCustomEdit::droppingCtrlVStopsOnlyThatShortcut()
{
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    HookedEdit edit;
    edit.decide = [](char &key) {
        if (key == 22)
            key = 0;
    };

    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QString());

    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit.text(), QStringLiteral("pasted"));
}

void TestTCustomEdit::maxLengthLimitsTypedInputOnly()
{
    TCustomEdit edit;
    edit.SetMaxLength(3);
    QCOMPARE(edit.MaxLength(), 3);

    QTest::keyClicks(&edit, QStringLiteral("12345"));
    QCOMPARE(edit.text(), QStringLiteral("123"));

    edit.setText(QStringLiteral("-2550"));
    QCOMPARE(edit.text(), QStringLiteral("-2550"));

    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_7);
    QCOMPARE(edit.text(), QStringLiteral("-2550"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("-255"));
    QTest::keyClick(&edit, Qt::Key_7);
    QCOMPARE(edit.text(), QStringLiteral("-255"));

    QApplication::clipboard()->setText(QStringLiteral("98765"));
    edit.clear();
    edit.paste();
    QCOMPARE(edit.text(), QString());
    QTest::keyClick(&edit, Qt::Key_9);
    QCOMPARE(edit.text(), QStringLiteral("9"));
}

void TestTCustomEdit::selStartAndSelLength()
{
    TCustomEdit edit;
    edit.setText(QStringLiteral("12345"));
    edit.setSelection(1, 2);
    QCOMPARE(edit.SelStart(), 1);
    QCOMPARE(edit.SelLength(), 2);

    edit.setSelection(4, -3);
    QCOMPARE(edit.SelStart(), 1);
    QCOMPARE(edit.SelLength(), 3);

    edit.SetSelStart(3);
    QCOMPARE(edit.SelStart(), 3);
    QCOMPARE(edit.SelLength(), 0);
    QCOMPARE(edit.cursorPosition(), 3);
}

QTEST_MAIN(TestTCustomEdit)
#include "tst_tcustomedit.moc"
