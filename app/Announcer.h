// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// Tells a screen reader of a change that moves no focus and changes no focused value (a display mode
// switched by a key, a reset, a refresh): a notification that only assistive technology sees. It lives in
// the window that is active when it speaks, takes no room on the screen, no focus and no mouse.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *window);

    // Speaks `message` through the announcer of the program's active window (of `fallback` when none is).
    static void Announce(const QString &message, QWidget *fallback);

    void Say(const QString &message);
};
