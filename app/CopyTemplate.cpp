// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "CopyTemplate.h"

#include "TintoraSettings.h"

#include <QSettings>

namespace CopyTemplate {

namespace {

QString key()
{
    return QStringLiteral("Kopieren/Vorlage");
}

} // namespace

QString Load()
{
    return TintoraSettings().value(key(), QStringLiteral("0x{RR}{GG}{BB}")).toString();
}

void Save(const QString &pattern)
{
    TintoraSettings().setValue(key(), pattern);
}

} // namespace CopyTemplate
