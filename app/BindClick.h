// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QKeySequence>

class QWidget;

// A key of `window` that runs exactly what a mouse click on `control` runs (its click slot), as long as the
// control is visible, so as a mouse could reach it. The control's accessible description and its press action
// tell the key. The control must have a click() slot.
void BindClick(QWidget *window, const QKeySequence &key, QWidget *control);
