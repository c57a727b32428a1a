// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "Hexedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <limits>
#include <memory>

class TestHexEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typingLetsThroughHexDigitsAndBackspaceOnly_data();
    void typingLetsThroughHexDigitsAndBackspaceOnly();
    void charactersOutsideAsciiAreRejected();
    void onKeyPressHandlerCanStillCancelAnAcceptedKey();
    void pasteBypassesTheFilter_data();
    void pasteBypassesTheFilter();
    void getDezimalReadsTheLeadingHexNumber_data();
    void getDezimalReadsTheLeadingHexNumber();
};

namespace {

// Placed on the clipboard before each typing row and checked afterwards, so the row fails if a cut
// or copy changed it.
constexpr auto kClipboardText = "C0FFEE";

// addKeyClicks adds one key click for each character of the text.
QTestEventList typed(const char *text)
{
    QTestEventList events;
    events.addKeyClicks(QString::fromUtf8(text));
    return events;
}

// Takes the list by value and returns the longer copy, so calls can be nested, as in the enter and
// escape row.
QTestEventList withKey(QTestEventList events, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    events.addKeyClick(key, modifiers);
    return events;
}

} // namespace

void TestHexEdit::typingLetsThroughHexDigitsAndBackspaceOnly_data()
{
    QTest::addColumn<QString>("initialText");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("expectedText");
    // The characters OnKeyPress received, in order; an empty array means the handler was never
    // called.
    QTest::addColumn<QByteArray>("seenByOnKeyPress");

    QTest::newRow("every hex digit") << QString() << typed("0123456789ABCDEFabcdef")
                                     << QStringLiteral("0123456789ABCDEFabcdef")
                                     << QByteArray("0123456789ABCDEFabcdef");
    // G is not a hex digit, so it is dropped and the handler never sees it.
    QTest::newRow("letter G") << QString() << typed("1G2") << QStringLiteral("12") << QByteArray("12");
    QTest::newRow("letter x") << QString() << typed("0x1") << QStringLiteral("01") << QByteArray("01");
    // The initial "A" is selected, so a character that got through would have replaced it.
    QTest::newRow("space and minus") << QStringLiteral("A") << typed(" -") << QStringLiteral("A") << QByteArray();
    QTest::newRow("a and A keep their case") << QString() << typed("aAa") << QStringLiteral("aAa") << QByteArray("aAa");
    // Backspace reaches the handler as the character 8 ('\b') and removes the last digit.
    QTest::newRow("backspace deletes and is seen as 8")
        << QString() << withKey(typed("12"), Qt::Key_Backspace) << QStringLiteral("1") << QByteArray("12\b");
    // Starting from an empty list lets the row send only non-character keys.
    QTest::newRow("enter and escape") << QStringLiteral("1") << withKey(withKey({}, Qt::Key_Return), Qt::Key_Escape)
                                      << QStringLiteral("1") << QByteArray();
    // With "1" selected, a working paste would have replaced it with the clipboard text.
    QTest::newRow("ctrl+v does not paste")
        << QStringLiteral("1") << withKey({}, Qt::Key_V, Qt::ControlModifier) << QStringLiteral("1") << QByteArray();
    QTest::newRow("ctrl+x does not cut") << QStringLiteral("12") << withKey({}, Qt::Key_X, Qt::ControlModifier)
                                         << QStringLiteral("12") << QByteArray();
    QTest::newRow("ctrl+c does not copy")
        << QStringLiteral("12") << withKey({}, Qt::Key_C, Qt::ControlModifier) << QStringLiteral("12") << QByteArray();
    // An undo after typing "12" would have removed the typed text, but it is expected to stay.
    QTest::newRow("ctrl+z does not undo") << QString() << withKey(typed("12"), Qt::Key_Z, Qt::ControlModifier)
                                          << QStringLiteral("12") << QByteArray("12");
    // Home and then Delete removes the first digit, but the handler is never called because Delete
    // carries no character.
    QTest::newRow("delete is a key, not a character")
        << QStringLiteral("12") << withKey(withKey({}, Qt::Key_Home), Qt::Key_Delete) << QStringLiteral("2")
        << QByteArray();
}

void TestHexEdit::typingLetsThroughHexDigitsAndBackspaceOnly()
{
    QFETCH(QString, initialText);
    QFETCH(QTestEventList, events);
    QFETCH(QString, expectedText);
    QFETCH(QByteArray, seenByOnKeyPress);

    QApplication::clipboard()->setText(QString::fromLatin1(kClipboardText));
    THexEdit edit;
    edit.setText(initialText);
    // Selected, so that copy and cut would have something to act on and a typed character would replace it.
    edit.selectAll();
    QByteArray seen;
    // The handler gets the key by reference, so it can change or cancel it, as
    // onKeyPressHandlerCanStillCancelAnAcceptedKey does.
    connect(&edit, &TCustomEdit::OnKeyPress, &edit, [&](char &key) { seen.append(key); });

    // The events are sent to the edit in the order they were added.
    events.simulate(&edit);

    QCOMPARE(edit.text(), expectedText);
    QCOMPARE(seen, seenByOnKeyPress);
    // An unchanged clipboard shows that neither copy nor cut took effect.
    QCOMPARE(QApplication::clipboard()->text(), QString::fromLatin1(kClipboardText));
}

void TestHexEdit::charactersOutsideAsciiAreRejected()
{
    THexEdit edit;
    QByteArray seen;
    connect(&edit, &TCustomEdit::OnKeyPress, &edit, [&](char &key) { seen.append(key); });

    // In the code page, outside it, and a digit of another script.
    for (const QChar c : QStringLiteral("ä€Ж\uFF11"))
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(c), Qt::NoModifier);

    QCOMPARE(edit.text(), QString());
    // The handler never saw these keys, so they were rejected before OnKeyPress.
    QCOMPARE(seen, QByteArray());
}

void TestHexEdit::onKeyPressHandlerCanStillCancelAnAcceptedKey()
{
    THexEdit edit;
    QByteArray seen;
    connect(&edit, &TCustomEdit::OnKeyPress, &edit, [&](char &key) {
        seen.append(key);
        // Setting the key to 0 cancels it: 'B' is still recorded, but it is missing from the text.
        if (key == 'B')
            key = 0;
    });

    QTest::keyClicks(&edit, QStringLiteral("ABC"));

    QCOMPARE(seen, QByteArray("ABC"));
    QCOMPARE(edit.text(), QStringLiteral("AC"));
}

void TestHexEdit::pasteBypassesTheFilter_data()
{
    QTest::addColumn<bool>("throughContextMenu");

    QTest::newRow("shift+insert") << false;
    QTest::newRow("context menu") << true;
}

void TestHexEdit::pasteBypassesTheFilter()
{
    QFETCH(bool, throughContextMenu);

    // The text holds a space, a minus sign, "0x", G and letters, which typing would never let
    // through.
    const QString clipboard = QStringLiteral(" -0x1G, not hex");
    QApplication::clipboard()->setText(clipboard);
    THexEdit edit;
    QByteArray seen;
    connect(&edit, &TCustomEdit::OnKeyPress, &edit, [&](char &key) { seen.append(key); });

    if (throughContextMenu) {
        // The menu belongs to the caller, so unique_ptr deletes it when the test ends.
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            // Only the text before a tab, with mnemonic ampersands removed, is compared, so
            // "&Paste\tCtrl+V" matches "Paste".
            if (action->text().section(u'\t', 0, 0).remove(u'&') == QLatin1String("Paste"))
                paste = action;
        }
        QVERIFY(paste);
        // The test fails here if the action exists but cannot be triggered.
        QVERIFY(paste->isEnabled());
        paste->trigger();
    } else {
        QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    }

    QCOMPARE(edit.text(), clipboard);
    // Pasting goes around OnKeyPress, so nothing was recorded.
    QCOMPARE(seen, QByteArray());
    // The number is read from " -0x1G": the space is skipped, then the sign, the prefix and the
    // digit 1 are read, and G ends it, which gives -1.
    QCOMPARE(edit.GetDezimal(), -1);
}

void TestHexEdit::getDezimalReadsTheLeadingHexNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("expected");

    constexpr qint32 max = std::numeric_limits<qint32>::max();
    constexpr qint32 min = std::numeric_limits<qint32>::min();

    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("FF") << QStringLiteral("FF") << 255;
    QTest::newRow("ff") << QStringLiteral("ff") << 255;
    QTest::newRow("aB") << QStringLiteral("aB") << 171;
    QTest::newRow("leading zeros") << QStringLiteral("0000000000FF") << 255;
    QTest::newRow("7FFFFFFF") << QStringLiteral("7FFFFFFF") << max;
    // 0x80000000 is 2147483648, one more than the largest qint32, so the result is clamped to max.
    QTest::newRow("80000000 saturates") << QStringLiteral("80000000") << max;
    QTest::newRow("FFFFFFFF saturates") << QStringLiteral("FFFFFFFF") << max;
    QTest::newRow("100000000 saturates") << QStringLiteral("100000000") << max;
    QTest::newRow("-1") << QStringLiteral("-1") << -1;
    // 0x80000000 negated is exactly the smallest qint32, so it fits without clamping.
    QTest::newRow("-80000000") << QStringLiteral("-80000000") << min;
    QTest::newRow("-FFFFFFFF saturates") << QStringLiteral("-FFFFFFFF") << min;
    QTest::newRow("-7FFFFFFF") << QStringLiteral("-7FFFFFFF") << -max;
    QTest::newRow("0x prefix") << QStringLiteral("0x1A") << 26;
    QTest::newRow("0X prefix") << QStringLiteral("0X1a") << 26;
    // The sign is read first and the prefix after it, so the value is -26.
    QTest::newRow("sign before prefix") << QStringLiteral("-0x1A") << -26;
    QTest::newRow("two spaces first") << QStringLiteral("  1A") << 26;
    QTest::newRow("every C white space first") << QStringLiteral(" \t\n\v\f\r1A") << 26;
    QTest::newRow("plus sign") << QStringLiteral("+1A") << 26;
    // Reading stops at the first character that is not a hex digit and keeps the digits before it.
    QTest::newRow("1G") << QStringLiteral("1G") << 1;
    QTest::newRow("G1") << QStringLiteral("G1") << 0;
    QTest::newRow("0x alone") << QStringLiteral("0x") << 0;
    QTest::newRow("0x then no digit") << QStringLiteral("0xG1") << 0;
    // After the first prefix, '0' is read and 'x' ends the number, so the result is 0.
    QTest::newRow("prefix twice") << QStringLiteral("0x0x1") << 0;
    QTest::newRow("minus alone") << QStringLiteral("-") << 0;
    QTest::newRow("plus alone") << QStringLiteral("+") << 0;
    QTest::newRow("two signs") << QStringLiteral("+-1") << 0;
    // Spaces are skipped only before the sign, so "- 1" has no digits and gives 0.
    QTest::newRow("space after sign") << QStringLiteral("- 1") << 0;
    QTest::newRow("white space only") << QStringLiteral(" \t ") << 0;
    QTest::newRow("space inside ends the number") << QStringLiteral("1 A") << 1;
    // Five thousand digits must clamp to max rather than wrap around.
    QTest::newRow("thousands of digits") << QString(5000, u'F') << max;
    QTest::newRow("thousands of negative digits") << QStringLiteral("-") + QString(5000, u'1') << min;
    // Leading zeros do not count towards overflow, so only 7f counts and the value is 127.
    QTest::newRow("thousands of leading zeros") << QString(5000, u'0') + QStringLiteral("7f") << 127;
    // Only ASCII white space is skipped, so a no-break space counts as a character that ends the
    // number before it starts.
    QTest::newRow("no-break space is not white space") << QStringLiteral("\u00A01A") << 0;
    QTest::newRow("em space is not white space") << QStringLiteral("\u20031A") << 0;
    QTest::newRow("fullwidth digit is not a digit") << QStringLiteral("\uFF11A") << 0;
    QTest::newRow("umlaut ends the number") << QStringLiteral("1\u00E4") << 1;
}

void TestHexEdit::getDezimalReadsTheLeadingHexNumber()
{
    QFETCH(QString, text);
    QFETCH(qint32, expected);

    THexEdit edit;
    // A new edit is empty, which the "empty" row relies on.
    QCOMPARE(edit.text(), QString());
    edit.setText(text);

    QCOMPARE(edit.GetDezimal(), expected);
    // Reading the number leaves the text as it was.
    QCOMPARE(edit.text(), text);
}

QTEST_MAIN(TestHexEdit)
#include "tst_hexedit.moc"
