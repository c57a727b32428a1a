// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The user's own notation for copying a colour: a text with placeholders (ColourText::FillTemplate), kept
// across runs.
namespace CopyTemplate {

// The pattern kept in the settings, or "0x{RR}{GG}{BB}" when none was chosen yet.
QString Load();
void Save(const QString &pattern);

} // namespace CopyTemplate
