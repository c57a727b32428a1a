// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "TCustomEdit.h"

#include <QList>
#include <QString>
#include <Qt>
#include <cstddef>
#include <cstdint>

class MessageBoxRecorder;
class QLineEdit;

// What every fuzz target shares: the Qt application, the failure report, the byte reader and the
// keyboard of a single-line edit as the window system drives it, with the checks every edit of ours passes.
namespace fuzz {

// Creates the one application object of the process (offscreen unless a platform was chosen), and records
// message boxes instead of showing them.
void StartQt();
MessageBoxRecorder &Boxes();

// Starts the story of a new input; Step() adds what the next step does. A failure prints the last steps.
void NewInput();
void Step(const QString &description);

// Reports a broken invariant with the input's last steps and ends the process, so that libFuzzer keeps the
// input and a corpus replay fails.
[[noreturn]] void Fail(const QString &what);

#define FUZZ_CHECK(condition, what)                                                                                    \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            ::fuzz::Fail(QStringLiteral(#condition) + QStringLiteral(": ") + (what));                                  \
    } while (false)

// Reads the input front to back; past its end every read gives 0, so any byte string is an input.
class ByteReader
{
public:
    ByteReader(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_position >= m_size; }
    std::uint8_t byte() { return atEnd() ? 0 : m_data[m_position++]; }
    // Little-endian: the first byte is the low one.
    std::uint16_t word()
    {
        const std::uint8_t low = byte();
        return std::uint16_t(low | byte() << 8);
    }
    // A text from code: a length byte, then as many Windows-1252 bytes.
    QString text1252();
    // A text from code: a length byte, then as many UTF-16 code units; surrogates become U+FFFD.
    QString textUtf16();

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

// The edit's text, caret and selection, as the key filters see them.
struct EditState
{
    QString text;
    int cursor = 0;
    int selectionStart = 0; // SelStart: before the selection, or the caret
    int selectionLength = 0;

    bool operator==(const EditState &other) const;
    QString describe() const;
};

EditState StateOf(const QLineEdit &edit);

// A character that cannot be encoded in Windows-1252 reaches the key filters as this byte.
constexpr char kNotInCodePage = '?';

// One character typed on the keyboard: what the key filter receives and what the edit would insert.
struct Keystroke
{
    int qtKey = 0;
    Qt::KeyboardModifiers modifiers;
    QString typed;       // the text of the key event
    char key = 0;        // what the key filter sees
    bool hooked = false; // whether the key filter runs at all
};

// A typed key and what came of it, for the story of the input.
QString Describe(const Keystroke &keystroke);

// Byte 8 is Backspace, 13 Enter, 27 Escape, 127 Ctrl+Backspace, other control bytes Ctrl with a letter; bytes
// from 32 up are the Windows-1252 characters (the five unassigned ones type nothing).
Keystroke KeystrokeFor(std::uint8_t byte);

// One key typed into the edit under test and, from the same state, into a plain edit of the same base: what
// the key filter let the edit do beside what the edit does without a filter.
struct TypedKey
{
    Keystroke keystroke;
    bool composed = false; // committed through an input method, as a dead key does
    EditState before;
    EditState after;
    EditState plain;
    QList<char> keyPresses; // what OnKeyPress saw

    QChar character() const; // the key as the filter sees it
    bool passed() const { return !keyPresses.isEmpty(); }
    bool isControl() const;
};

// Drives an edit with a byte stream. Steps (with the bytes they take), shared by the edit fuzzers:
//   K b        type the byte b (also a letter that names a step)
//   I b        compose the Windows-1252 character b through an input method
//   J i / Q i  type / compose a character outside Windows-1252
//   H E L G S B Y Z D  Home, End, Left, Right, Shift+Left, Shift+Right, Shift+Home, Shift+End, Delete
//   T n c.. / U n w..  text from code (Windows-1252 / UTF-16); R toggle ReadOnly; X n MaxLength n % 8
//   O s l      selection from code
// A subclass adds steps of its own; any other byte is a typed key. For every typed key it checks what every
// edit of ours promises: OnKeyPress sees at most that one key, and a key it saw does exactly what it does in a
// plain edit; keys the filter is not asked about change no text. Caret keys and code are never typed keys.
class EditFuzzer
{
public:
    // The edit may be a member of the subclass, not yet constructed: it is first used by run().
    explicit EditFuzzer(TCustomEdit &edit);
    virtual ~EditFuzzer();
    EditFuzzer(const EditFuzzer &) = delete;
    EditFuzzer &operator=(const EditFuzzer &) = delete;

    // Once per fuzzer.
    void run(ByteReader &input);

protected:
    virtual bool performOwnStep(std::uint8_t op, ByteReader &input);
    // What the filter of this edit promises for a key it was asked about.
    virtual void checkKey(const TypedKey &key) = 0;
    // After every step.
    virtual void checkState() {}

private:
    bool performEditStep(std::uint8_t op, ByteReader &input);
    void type(const Keystroke &keystroke, bool composed);
    EditState typeIntoPlainEdit(const EditState &before, const Keystroke &keystroke, bool composed);

    TCustomEdit &m_edit;
    TCustomEdit m_plain;
    QList<char> m_keyPresses;
};

} // namespace fuzz
