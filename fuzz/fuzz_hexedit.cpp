// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
// Drives a hexadecimal edit with a byte stream of the steps every edit fuzzer shares (FuzzSupport.h). Only
// the hexadecimal digits and Backspace ever pass (OnKeyPress sees exactly those), a key that does not pass
// changes nothing, the edit never explains itself, and GetDezimal of whatever the text holds equals the C
// library's strtoll in base 16, clamped to the 32-bit limits.

#include "FuzzSupport.h"
#include "Hexedit.h"
#include "MessageBox.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kAccepted = "0123456789ABCDEFabcdef\b";

qint32 referenceDezimal(const QString &text)
{
    if (text.isEmpty())
        return 0;
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    // Characters beyond Latin-1 become '?', which ends a number as they do.
    const QByteArray bytes = text.toLatin1();
    const long long value = strtoll_l(bytes.constData(), nullptr, 16, classic);
    return qint32(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

class HexEditFuzzer : public fuzz::EditFuzzer
{
public:
    HexEditFuzzer() : EditFuzzer(m_edit)
    {
        FUZZ_CHECK(m_edit.text().isEmpty() && m_edit.GetDezimal() == 0, QStringLiteral("a new edit is empty"));
    }

private:
    void checkKey(const fuzz::TypedKey &key) override
    {
        const bool accepted = key.keystroke.key != 0 && kAccepted.find(key.keystroke.key) != kAccepted.npos;
        FUZZ_CHECK(key.passed() == accepted, QStringLiteral("OnKeyPress saw %1 keys").arg(key.keyPresses.size()));
        FUZZ_CHECK(accepted || key.after == key.before,
                   QStringLiteral("a rejected key left %1").arg(key.after.describe()));
    }

    void checkState() override
    {
        FUZZ_CHECK(fuzz::Boxes().calls().isEmpty(), QStringLiteral("the hexadecimal edit never explains itself"));
        const qint32 actual = m_edit.GetDezimal();
        const qint32 expected = referenceDezimal(m_edit.text());
        FUZZ_CHECK(actual == expected, QStringLiteral("GetDezimal of %1 gives %2, not %3")
                                           .arg(fuzz::StateOf(m_edit).describe())
                                           .arg(actual)
                                           .arg(expected));
    }

    THexEdit m_edit;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::NewInput();
    fuzz::ByteReader input(data, size);
    HexEditFuzzer fuzzer;
    fuzzer.run(input);
    return 0;
}
