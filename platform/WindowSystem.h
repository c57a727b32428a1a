// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

// Which window system Tintora talks to, and so how it reaches the screen's pixels: decided here alone.
namespace WindowSystem {

// The Qt platform to choose before the application object exists; empty to leave the choice to Qt. Wayland
// gives a client neither a screen position nor a stay-on-top hint, and the result window needs both: in a
// Wayland session with XWayland Tintora runs on xcb, unless the user chose a platform.
QByteArray PlatformToChoose();

enum class ScreenAccess {
    // The X server's pixels, read directly (an X11 session).
    X11,
    // The desktop portal's colour picking: in a Wayland session the X server, if any (XWayland), sees only
    // its own clients' windows.
    Portal,
    // No way to the screen (offscreen, other platforms).
    None,
};
// Decided from the session, and outside Wayland from the platform Qt runs on; needs the application object.
ScreenAccess ScreenAccessHere();

} // namespace WindowSystem
