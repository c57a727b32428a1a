// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "Unit1.h"
#include "Unit2.h"

#include <QList>
#include <QPoint>
#include <QStringList>

class QWidget;

// Both windows as the program creates them, torn down in the program's order: the result window first, its
// destroy handler still reaching into the main window. The helpers report whether they got there, for the
// caller to QVERIFY, so that a test never goes on with a broken fixture.
struct FormsFixture
{
    FormsFixture();
    ~FormsFixture();
    FormsFixture(const FormsFixture &) = delete;
    FormsFixture &operator=(const FormsFixture &) = delete;

    // The main window on screen, exposed once (its first paint), and active.
    [[nodiscard]] static bool showMain();
    [[nodiscard]] static bool activate(QWidget *window);
    // Uncovers the main window the way a restore from the task bar does, which repaints its whole surface.
    [[nodiscard]] static bool exposeMainAgain();
    static void click(QWidget *control);
    // A mouse move over the window's own surface, at a point where no control lies; false if a control is there.
    [[nodiscard]] static bool moveMouseOverBareSurface(QWidget *window, QPoint at);

    // The three slider positions, red first.
    static QList<int> sliderValues();
    // Everything a user sees of the colour in both windows, for comparing before and after.
    static QStringList visibleColourState();
};
