// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "TColor.h"

class QLineEdit;
class QWidget;

// A control's colour and font colour as the handlers set them. A control with a `Color` property of its own
// (a self-drawn button) gets it through that property; any other control through its palette.
void SetColor(QWidget *control, TColor color);
TColor Color(const QWidget *control);
void SetFontColor(QWidget *control, TColor color);
TColor FontColor(const QWidget *control);

// The edit's copy to the clipboard, which must arrive: when the clipboard does not take the selected text
// (the window system refuses it, or another program replaces it at once), raises std::runtime_error with a
// German message, so the program never confirms a copy that did not happen.
void CopyToClipboard(QLineEdit *edit);
