// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QSettings>
#include <QString>

// The application ID that names Tintora's folders for settings and data on the desktop.
inline QString TintoraApplicationId()
{
    return QStringLiteral("io.github.tintora.Tintora");
}

// The user's settings, in the configuration folder named after the application ID
// (~/.config/io.github.tintora.Tintora/Tintora.conf).
class TintoraSettings : public QSettings
{
public:
    TintoraSettings()
        : QSettings(QSettings::IniFormat, QSettings::UserScope, TintoraApplicationId(), QStringLiteral("Tintora"))
    {}
};
