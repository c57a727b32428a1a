// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "WindowSystem.h"

#include <QGuiApplication>

namespace WindowSystem {

namespace {

bool waylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

QByteArray PlatformToChoose()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && waylandSession() && !qEnvironmentVariableIsEmpty("DISPLAY"))
        return QByteArrayLiteral("xcb");
    return {};
}

ScreenAccess ScreenAccessHere()
{
    const QString platform = QGuiApplication::platformName();
    if (waylandSession() && (platform == QLatin1String("wayland") || platform == QLatin1String("xcb")))
        return ScreenAccess::Portal;
    if (platform == QLatin1String("xcb"))
        return ScreenAccess::X11;
    return ScreenAccess::None;
}

} // namespace WindowSystem
