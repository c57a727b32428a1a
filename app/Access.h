// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "TColor.h"

#include <QIcon>
#include <QKeySequence>

class QApplication;
class QWidget;

// What makes Tintora usable by everyone, beside the specified windows: Qt's own texts in German, the light
// palette the fixed colours were chosen for, the icon in every size, keys for the mouse-only controls and
// descriptions that tell a screen reader the colour.

// Start-up, before the windows exist: Qt's German texts, the light palette, the windows' role.
void PrepareForEveryone(QApplication &application);

// Our windows are windows to assistive technology, not anonymous panes (Qt's role for a plain widget).
void InstallAccessibleWindows();

// What a screen reader must hear right: the sliders as sliders, every edit's value whole (Qt 6.4's line edit
// cuts it off by one character in Orca), the announcer as a notification.
void InstallAccessibleControls();

// Installs Qt's German translations (qtbase_de from the system's Qt translations) into the application,
// whatever the locale: the interface is German by definition. False when they are not installed.
bool LoadQtGermanTranslations(QApplication &application);

// The palette of Qt's Fusion style, the light one every fixed colour of the windows was chosen for: a dark
// desktop palette would put the navy and blue captions on a dark face.
void KeepLightPalette(QApplication &application);

// The program's icon in every size shipped (app/icons), so a scaled desktop gets a sharp one.
QIcon TintoraIcon();

// A key of `window` that runs exactly what a mouse click on `control` runs (its click slot), as long as the
// control is visible, so as a mouse could reach it. The control's accessible description and its press action
// tell the key. The control must have a click() slot.
void BindClick(QWidget *window, const QKeySequence &key, QWidget *control);

// "Farbe #FA96C8: Rot 250, Grün 150, Blau 200", the description of what shows a colour.
QString ColourDescription(int red, int green, int blue);
QString ColourDescription(TColor color);
