// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "FuzzSupport.h"

#include "MessageBox.h"
#include "TCustomEdit.h"
#include "Windows1252.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {

namespace {

QStringList story;
constexpr int kStoryLength = 12;

QString visible(const QString &text)
{
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'\\')
            shown += c;
        else
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return QLatin1Char('\'') + shown + QLatin1Char('\'');
}

void sendKey(QWidget &widget, int key, Qt::KeyboardModifiers modifiers, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&widget, &release);
}

// Qt's key code for a printable character: the letter keys for letters, the upper-case Latin-1 code otherwise.
int keyCodeFor(QChar c)
{
    const QChar upper = c.toUpper();
    if (upper.unicode() <= 0xff)
        return upper.unicode();
    return Qt::Key_unknown;
}

// A character outside Windows-1252 (one of a few, chosen by `index`), outside the BMP included.
Keystroke foreignKeystrokeFor(std::uint8_t index)
{
    static const QStringList foreign = {
        QStringLiteral("ł"),      QStringLiteral("→"),      QStringLiteral("\u0301"), QStringLiteral("\u200d"),
        QStringLiteral("\ue000"), QStringLiteral("\u0663"), QStringLiteral("😀"),
    };
    const QString typed = foreign.at(index % foreign.size());
    return {Qt::Key_unknown, Qt::NoModifier, typed, kNotInCodePage, true};
}

// Input methods serve only editable fields, and only printable characters are composed.
bool canCompose(const QLineEdit &edit, const Keystroke &keystroke)
{
    return !edit.isReadOnly() && keystroke.hooked && keystroke.modifiers == Qt::NoModifier &&
           keystroke.typed.front().unicode() >= 0x20 && keystroke.typed.front().unicode() != 0x7f;
}

void send(QLineEdit &edit, const Keystroke &keystroke, bool composed)
{
    if (!composed) {
        sendKey(edit, keystroke.qtKey, keystroke.modifiers, keystroke.typed);
        return;
    }
    QInputMethodEvent event;
    event.setCommitString(keystroke.typed);
    QApplication::sendEvent(&edit, &event);
}

// Puts the edit into `state`, the caret at the same end of the selection.
void setState(QLineEdit &edit, const EditState &state)
{
    edit.setText(state.text);
    if (state.selectionLength == 0)
        edit.setCursorPosition(state.cursor);
    else if (state.cursor == state.selectionStart)
        edit.setSelection(state.selectionStart + state.selectionLength, -state.selectionLength);
    else
        edit.setSelection(state.selectionStart, state.selectionLength);
}

} // namespace

void StartQt()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tintora-fuzz";
    static char *argv[] = {name, nullptr};
    // Lives as long as the process: every input runs inside it.
    static QApplication *application = new QApplication(argc, argv);
    Q_UNUSED(application);
    Boxes();
}

MessageBoxRecorder &Boxes()
{
    static MessageBoxRecorder recorder;
    return recorder;
}

void NewInput()
{
    story.clear();
}

void Step(const QString &description)
{
    if (story.size() == kStoryLength)
        story.removeFirst();
    story.append(description);
}

void Fail(const QString &what)
{
    std::fprintf(stderr, "\n*** Invariant broken: %s\n*** Last steps of the input:\n", qPrintable(what));
    for (const QString &step : story)
        std::fprintf(stderr, "***   %s\n", qPrintable(step));
    std::fflush(stderr);
    std::abort();
}

QString ByteReader::text1252()
{
    const int length = byte();
    QString text;
    for (int i = 0; i < length; ++i)
        text += Windows1252::toUnicode(static_cast<char>(byte()));
    return text;
}

QString ByteReader::textUtf16()
{
    const int length = byte();
    QString text;
    for (int i = 0; i < length; ++i) {
        const QChar unit(word());
        text += unit.isSurrogate() ? QChar(QChar::ReplacementCharacter) : unit;
    }
    return text;
}

bool EditState::operator==(const EditState &other) const
{
    return text == other.text && cursor == other.cursor && selectionStart == other.selectionStart &&
           selectionLength == other.selectionLength;
}

QString EditState::describe() const
{
    return QStringLiteral("%1, caret %2, selection %3+%4")
        .arg(visible(text))
        .arg(cursor)
        .arg(selectionStart)
        .arg(selectionLength);
}

EditState StateOf(const QLineEdit &edit)
{
    EditState state;
    state.text = edit.text();
    state.cursor = edit.cursorPosition();
    state.selectionStart = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    state.selectionLength = edit.selectionLength();
    return state;
}

QString Describe(const Keystroke &keystroke)
{
    return QStringLiteral("key 0x%1 modifiers 0x%2 text %3")
        .arg(keystroke.qtKey, 0, 16)
        .arg(int(keystroke.modifiers), 0, 16)
        .arg(visible(keystroke.typed));
}

Keystroke KeystrokeFor(std::uint8_t byte)
{
    const char key = static_cast<char>(byte);
    const QString control = QChar(char16_t(byte));
    switch (byte) {
    case 8:
        return {Qt::Key_Backspace, Qt::NoModifier, control, key, true};
    case 13:
        return {Qt::Key_Return, Qt::NoModifier, control, key, true};
    case 27:
        return {Qt::Key_Escape, Qt::NoModifier, control, key, true};
    case 127:
        return {Qt::Key_Backspace, Qt::ControlModifier, control, key, true};
    default:
        break;
    }
    if (byte >= 1 && byte <= 26)
        return {Qt::Key_A + byte - 1, Qt::ControlModifier, control, key, true};
    // Ctrl with @ [ \ ] ^ _ : a control character that no filter is asked about.
    if (byte < 0x20)
        return {0x40 + byte, Qt::ControlModifier, control, 0, false};

    const QChar c = Windows1252::toUnicode(key);
    const bool hooked = c.category() != QChar::Other_Control;
    return {keyCodeFor(c), Qt::NoModifier, QString(c), hooked ? key : char(0), hooked};
}

QChar TypedKey::character() const
{
    return Windows1252::toUnicode(keystroke.key);
}

bool TypedKey::isControl() const
{
    const char16_t c = keystroke.typed.front().unicode();
    return c < 0x20 || c == 0x7f;
}

EditFuzzer::EditFuzzer(TCustomEdit &edit) : m_edit(edit) {}

EditFuzzer::~EditFuzzer() = default;

bool EditFuzzer::performOwnStep(std::uint8_t, ByteReader &)
{
    return false;
}

void EditFuzzer::run(ByteReader &input)
{
    QObject::connect(&m_edit, &TCustomEdit::OnKeyPress, &m_edit, [this](char &key) { m_keyPresses.append(key); });
    while (!input.atEnd()) {
        Boxes().clear();
        m_keyPresses.clear();
        const std::uint8_t op = input.byte();
        if (op == 'K' || op == 'I')
            type(KeystrokeFor(input.byte()), op == 'I');
        else if (op == 'J' || op == 'Q')
            type(foreignKeystrokeFor(input.byte()), op == 'Q');
        else if (performEditStep(op, input))
            FUZZ_CHECK(m_keyPresses.isEmpty(), QStringLiteral("caret keys and code are not typed characters"));
        else if (!performOwnStep(op, input))
            type(KeystrokeFor(op), false);
        checkState();
    }
}

void EditFuzzer::type(const Keystroke &keystroke, bool composed)
{
    TypedKey key{keystroke, composed, StateOf(m_edit), {}, {}, {}};
    Step((composed ? QStringLiteral("compose ") : QStringLiteral("type ")) + Describe(keystroke) +
         QStringLiteral(" into ") + key.before.describe());
    if (composed && !canCompose(m_edit, keystroke))
        return;
    // A control character that passes does what the edit's shortcut for it does, which may depend on the
    // edit's history (Ctrl+Z) or the clipboard: only typed characters and Backspace are compared.
    const bool comparable = !key.isControl() || keystroke.key == '\b';
    if (comparable)
        key.plain = typeIntoPlainEdit(key.before, keystroke, composed);
    send(m_edit, keystroke, composed);
    key.after = StateOf(m_edit);
    key.keyPresses = m_keyPresses;

    if (!keystroke.hooked) {
        FUZZ_CHECK(key.after.text == key.before.text && !key.passed(),
                   QStringLiteral("a key that types nothing left %1").arg(key.after.describe()));
        return;
    }
    FUZZ_CHECK(!key.passed() || key.keyPresses == QList<char>{keystroke.key},
               QStringLiteral("OnKeyPress saw %1 keys").arg(key.keyPresses.size()));
    FUZZ_CHECK(!key.passed() || !comparable || key.after == key.plain,
               QStringLiteral("a passed key left %1, a plain edit %2").arg(key.after.describe(), key.plain.describe()));
    checkKey(key);
}

EditState EditFuzzer::typeIntoPlainEdit(const EditState &before, const Keystroke &keystroke, bool composed)
{
    setState(m_plain, before);
    m_plain.setReadOnly(m_edit.isReadOnly());
    m_plain.SetMaxLength(m_edit.MaxLength());
    m_plain.setModified(m_edit.isModified());
    send(m_plain, keystroke, composed);
    return StateOf(m_plain);
}

bool EditFuzzer::performEditStep(std::uint8_t op, ByteReader &input)
{
    struct CaretKey
    {
        char op;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *name;
    };
    static const CaretKey caretKeys[] = {
        {'H', Qt::Key_Home, Qt::NoModifier, "Home"},          {'E', Qt::Key_End, Qt::NoModifier, "End"},
        {'L', Qt::Key_Left, Qt::NoModifier, "Left"},          {'G', Qt::Key_Right, Qt::NoModifier, "Right"},
        {'S', Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"}, {'B', Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
        {'Y', Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"}, {'Z', Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
        {'D', Qt::Key_Delete, Qt::NoModifier, "Delete"},
    };
    for (const CaretKey &caretKey : caretKeys) {
        if (op == caretKey.op) {
            Step(QString::fromLatin1(caretKey.name));
            sendKey(m_edit, caretKey.key, caretKey.modifiers);
            return true;
        }
    }

    switch (op) {
    case 'T':
    case 'U': {
        const QString text = op == 'T' ? input.text1252() : input.textUtf16();
        Step(QStringLiteral("text from code %1").arg(visible(text)));
        m_edit.setText(text);
        return true;
    }
    case 'R':
        m_edit.setReadOnly(!m_edit.isReadOnly());
        Step(QStringLiteral("ReadOnly %1").arg(m_edit.isReadOnly()));
        return true;
    case 'X':
        m_edit.SetMaxLength(input.byte() % 8);
        Step(QStringLiteral("MaxLength %1").arg(m_edit.MaxLength()));
        return true;
    case 'O': {
        const int start = input.byte() % (m_edit.text().size() + 1);
        const int length = static_cast<std::int8_t>(input.byte());
        Step(QStringLiteral("selection from code %1, %2").arg(start).arg(length));
        m_edit.setSelection(start, length);
        return true;
    }
    default:
        return false;
    }
}

} // namespace fuzz
