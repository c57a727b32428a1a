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

// The portal is the desktop's own service, reached over the session bus whatever Qt platform draws Tintora.
ScreenAccess ScreenAccessHere()
{
    if (waylandSession())
        return ScreenAccess::Portal;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return ScreenAccess::X11;
    return ScreenAccess::None;
}

} // namespace WindowSystem
