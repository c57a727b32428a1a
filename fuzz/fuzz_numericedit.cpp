// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// Drives a numeric edit with a byte stream and checks it by what its rules promise, not by a second write-up
// of its key filter:
// - only the allowed characters ever pass (digits, signs, Backspace, the separator when decimals are allowed);
//   a key that does not pass and is no sign changes nothing, and OnKeyPress sees exactly the keys that pass;
// - a sign key never types itself: it puts its sign in front of an unsigned number or turns the other sign
//   into its own, and leaves the digits alone;
// - for a key typed at the end of a text within the limits, the digits before and after the separator stay
//   within Vorkommastellen and Nachkommastellen;
// - a refusal shows the box of its rule when, and only when, ShowErrorMessage asks for it;
// - property writes out of range show their box and keep the old value;
// - GetDouble equals the C library's strtod in the "C" locale on the text with its first separator made a
//   point, whatever the user's locale (a German one here).
//
// Stream: the steps every edit fuzzer shares (FuzzSupport.h), and
//   V n / N n  write Vorkommastellen / Nachkommastellen (n as a signed byte; -128 stands for the lowest int)
//   P n c..    write Seperator: n % 3 characters (Windows-1252)
//   M          toggle ShowErrorMessage

#include "FuzzSupport.h"
#include "MessageBox.h"
#include "Numericedit.h"
#include "Windows1252.h"

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

struct Refusal
{
    QString text;
    QString caption;
};

const Refusal kNotAllowed{QStringLiteral("Unzulässiges Zeichen\nZülässing sind: 0123456789+-"),
                          QStringLiteral("Unzulässiges Zeichen")};
const Refusal kSeparatorPresent{QStringLiteral("Dezimal-Seperator ist schon vorhanden"),
                                QStringLiteral("Dezimal-Seperator")};
const Refusal kTooManyDecimals{QStringLiteral("Weitere Nachkommastellen\nsind nicht zulässig"),
                               QStringLiteral("Zeichenanzahl überschritten")};
const Refusal kTooManyDigits{QStringLiteral("Weitere Vorkommastellen\nsind nicht zulässig"),
                             QStringLiteral("Zeichenanzahl überschritten")};

QString withoutSigns(QString text)
{
    return text.remove(u'+').remove(u'-');
}

double referenceDouble(const QString &text, const QString &separator)
{
    if (text.isEmpty())
        return 0.0;
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    QString number = text;
    if (!separator.isEmpty() && number.contains(separator))
        number.replace(number.indexOf(separator), separator.size(), QLatin1Char('.'));
    return strtod_l(number.toUtf8().constData(), nullptr, classic);
}

bool sameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class NumericEditFuzzer : public fuzz::EditFuzzer
{
public:
    NumericEditFuzzer() : EditFuzzer(m_edit)
    {
        FUZZ_CHECK(m_edit.GetVorkomma() == 10 && m_edit.GetNachkomma() == 2 && !m_edit.ShowErrorMessage &&
                       m_edit.GetSeperator().size() == 1 && m_edit.text().isEmpty(),
                   QStringLiteral("a new edit has its defaults"));
    }

private:
    bool performOwnStep(std::uint8_t op, fuzz::ByteReader &input) override
    {
        switch (op) {
        case 'V':
        case 'N':
            writeCount(op == 'V', input.byte());
            return true;
        case 'P':
            writeSeparator(input);
            return true;
        case 'M':
            m_edit.ShowErrorMessage = !m_edit.ShowErrorMessage;
            fuzz::Step(QStringLiteral("ShowErrorMessage %1").arg(m_edit.ShowErrorMessage));
            return true;
        default:
            return false;
        }
    }

    void writeCount(bool vorkomma, std::uint8_t byte)
    {
        const int value = byte == 0x80 ? INT_MIN : int(static_cast<std::int8_t>(byte));
        const int old = vorkomma ? m_edit.GetVorkomma() : m_edit.GetNachkomma();
        fuzz::Step(QStringLiteral("%1 = %2").arg(vorkomma ? "Vorkommastellen" : "Nachkommastellen").arg(value));
        if (vorkomma)
            m_edit.SetVorkomma(value);
        else
            m_edit.SetNachkomma(value);
        const int now = vorkomma ? m_edit.GetVorkomma() : m_edit.GetNachkomma();
        if (value < -15 || value > 15) {
            expectBox(QStringLiteral("Nicht mehr als 15 Stellen"), QStringLiteral("TNumericEdit"), MB_OK);
            FUZZ_CHECK(now == old, QStringLiteral("a refused count changed it to %1").arg(now));
        } else {
            expectNoBox();
            FUZZ_CHECK(now == std::abs(value), QStringLiteral("the count %1 was stored as %2").arg(value).arg(now));
        }
    }

    void writeSeparator(fuzz::ByteReader &input)
    {
        const int length = input.byte() % 3;
        QString value;
        for (int i = 0; i < length; ++i)
            value += Windows1252::toUnicode(static_cast<char>(input.byte()));
        const QString old = m_edit.GetSeperator();
        fuzz::Step(QStringLiteral("Seperator = %1 characters").arg(length));
        m_edit.SetSeperator(value);
        if (value.size() > 1) {
            expectBox(QStringLiteral("Nicht mehr als 1 Zeichen"), QStringLiteral("TNumericEdit"), MB_OK);
            FUZZ_CHECK(m_edit.GetSeperator() == old, QStringLiteral("a refused separator was stored"));
        } else {
            expectNoBox();
            FUZZ_CHECK(m_edit.GetSeperator() == value, QStringLiteral("the separator was not stored"));
        }
    }

    bool allowed(QChar c) const
    {
        const QString separator = m_edit.GetNachkomma() != 0 ? m_edit.GetSeperator() : QString();
        return (QStringLiteral("0123456789+-\b") + separator).contains(c);
    }

    // Digits before the separator within Vorkommastellen, those after it within Nachkommastellen. A sign as
    // separator makes every signed number look like decimals; the limits say nothing then.
    bool withinLimits(const QString &text) const
    {
        const QString separator = m_edit.GetSeperator();
        if (separator == QLatin1String("+") || separator == QLatin1String("-"))
            return true;
        const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
        if (at < 0)
            return withoutSigns(text).size() <= m_edit.GetVorkomma();
        return withoutSigns(text.left(at)).size() <= m_edit.GetVorkomma() &&
               text.size() - at - 1 <= m_edit.GetNachkomma();
    }

    void checkKey(const fuzz::TypedKey &key) override
    {
        const QChar c = key.character();
        const bool sign = c == u'+' || c == u'-';
        if (!allowed(c)) {
            FUZZ_CHECK(!key.passed() && key.after == key.before,
                       QStringLiteral("a character not allowed left %1").arg(key.after.describe()));
        } else if (sign) {
            checkSign(key, c);
        } else if (!key.passed()) {
            FUZZ_CHECK(key.after == key.before, QStringLiteral("a refused key left %1").arg(key.after.describe()));
        }
        const bool typedAtTheEnd = key.before.selectionLength == 0 && key.before.cursor == key.before.text.size();
        FUZZ_CHECK(!typedAtTheEnd || !withinLimits(key.before.text) || withinLimits(key.after.text),
                   QStringLiteral("typed at the end, %1 holds too many digits").arg(key.after.describe()));

        const bool refused = !key.passed() && !sign;
        if (refused && m_edit.ShowErrorMessage) {
            const Refusal &rule = ruleOf(key);
            expectBox(rule.text, rule.caption, MB_ICONERROR);
        } else {
            expectNoBox();
        }
    }

    void checkSign(const fuzz::TypedKey &key, QChar sign)
    {
        FUZZ_CHECK(!key.passed(), QStringLiteral("OnKeyPress saw a sign key"));
        const QString &before = key.before.text;
        const bool hadNoSign = !before.contains(u'+') && !before.contains(u'-');
        const QChar other = sign == u'+' ? u'-' : u'+';
        const QString expected = hadNoSign ? sign + before : QString(before).replace(other, sign);
        FUZZ_CHECK(key.after.text == expected && withoutSigns(key.after.text) == withoutSigns(before),
                   QStringLiteral("a sign key left %1, not '%2'").arg(key.after.describe(), expected));
        FUZZ_CHECK(!hadNoSign || (key.after.cursor == key.before.selectionStart + 1 && key.after.selectionLength == 0),
                   QStringLiteral("the caret after a sign put in front: %1").arg(key.after.describe()));
        FUZZ_CHECK(expected != before || key.after == key.before,
                   QStringLiteral("a sign key that changes nothing left %1").arg(key.after.describe()));
    }

    // Which rule refused the key: a character not allowed, a second separator, or too many digits on the side
    // of the separator the key would go to (at the end, or in place of the selection).
    const Refusal &ruleOf(const fuzz::TypedKey &key) const
    {
        const QChar c = key.character();
        const QString separator = m_edit.GetSeperator();
        if (!allowed(c))
            return kNotAllowed;
        if (!separator.isEmpty() && c == separator.front() && key.before.text.contains(separator))
            return kSeparatorPresent;
        QString prospective = key.before.text;
        if (key.before.selectionLength == 0)
            prospective.append(c);
        else
            prospective.replace(key.before.selectionStart, key.before.selectionLength, c);
        return !separator.isEmpty() && prospective.contains(separator) ? kTooManyDecimals : kTooManyDigits;
    }

    void checkState() override
    {
        const double actual = m_edit.GetDouble();
        const double expected = referenceDouble(m_edit.text(), m_edit.GetSeperator());
        FUZZ_CHECK(sameDouble(actual, expected), QStringLiteral("GetDouble of %1 gives %2, not %3")
                                                     .arg(fuzz::StateOf(m_edit).describe())
                                                     .arg(actual, 0, 'g', 17)
                                                     .arg(expected, 0, 'g', 17));
    }

    static void expectBox(const QString &text, const QString &caption, int flags)
    {
        const QList<MessageBoxCall> &calls = fuzz::Boxes().calls();
        FUZZ_CHECK(calls.size() == 1, QStringLiteral("%1 message boxes instead of \"%2\"").arg(calls.size()).arg(text));
        FUZZ_CHECK(calls.front().text == text && calls.front().caption == caption && calls.front().flags == flags,
                   QStringLiteral("message box \"%1\" / \"%2\" / %3 instead of \"%4\"")
                       .arg(calls.front().text, calls.front().caption)
                       .arg(calls.front().flags)
                       .arg(text));
    }

    static void expectNoBox()
    {
        FUZZ_CHECK(fuzz::Boxes().calls().isEmpty(),
                   QStringLiteral("unexpected message box \"%1\"").arg(fuzz::Boxes().calls().front().text));
    }

    TNumericEdit m_edit;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartQt();
    // GetDouble reads "." whatever the user's locale says; a German one writes ",".
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::NewInput();
    fuzz::ByteReader input(data, size);
    NumericEditFuzzer fuzzer;
    fuzzer.run(input);
    return 0;
}
