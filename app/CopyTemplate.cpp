// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "CopyTemplate.h"

#include "TintoraSettings.h"

#include <QSettings>
#include <array>
#include <utility>

namespace CopyTemplate {

namespace {

QString key()
{
    return QStringLiteral("Kopieren/Vorlage");
}

} // namespace

QString Apply(const QString &pattern, mixer::Rgb rgb)
{
    const auto hex = [](int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')); };
    const std::array<std::pair<QString, QString>, 9> placeholders = {{
        {QStringLiteral("{RR}"), hex(rgb.red).toUpper()},
        {QStringLiteral("{GG}"), hex(rgb.green).toUpper()},
        {QStringLiteral("{BB}"), hex(rgb.blue).toUpper()},
        {QStringLiteral("{rr}"), hex(rgb.red)},
        {QStringLiteral("{gg}"), hex(rgb.green)},
        {QStringLiteral("{bb}"), hex(rgb.blue)},
        {QStringLiteral("{r}"), QString::number(rgb.red)},
        {QStringLiteral("{g}"), QString::number(rgb.green)},
        {QStringLiteral("{b}"), QString::number(rgb.blue)},
    }};
    // One pass from left to right: a replacement is never read again as a placeholder.
    QString text;
    for (qsizetype at = 0; at < pattern.size();) {
        bool replaced = false;
        for (const auto &[placeholder, value] : placeholders) {
            if (QStringView(pattern).mid(at).startsWith(placeholder)) {
                text += value;
                at += placeholder.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            text += pattern[at++];
    }
    return text;
}

QString Load()
{
    return TintoraSettings().value(key(), QStringLiteral("0x{RR}{GG}{BB}")).toString();
}

void Save(const QString &pattern)
{
    TintoraSettings().setValue(key(), pattern);
}

} // namespace CopyTemplate
