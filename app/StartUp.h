// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>

class QApplication;

// What the program prepares before its windows exist, so that everyone can use them: Qt's own texts in German,
// the light palette the fixed colours were chosen for, the icon in every size and what a screen reader needs.

// Qt's German texts, the light palette, the accessible interfaces.
void PrepareForEveryone(QApplication &application);

// What a screen reader must hear right: our windows as windows, not anonymous panes (Qt's role for a plain
// widget), the sliders as sliders, every edit's value whole (Qt 6.4's line edit cuts it off by one character in
// Orca), the announcer as a notification.
void InstallAccessibleInterfaces();

// Installs Qt's German translations (qtbase_de from the system's Qt translations) into the application,
// whatever the locale: the interface is German by definition. False when they are not installed.
bool LoadQtGermanTranslations(QApplication &application);

// The palette of Qt's Fusion style, the light one every fixed colour of the windows was chosen for: a dark
// desktop palette would put the navy and blue captions on a dark face.
void KeepLightPalette(QApplication &application);

// The program's icon in every size shipped (app/icons), so a scaled desktop gets a sharp one.
QIcon TintoraIcon();
