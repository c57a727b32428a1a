// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "mixer.h"

#include <QString>

// The user's own notation for copying a colour: a text with placeholders, kept across runs.
namespace CopyTemplate {

// {RR} {GG} {BB} two upper-case hex digits, {rr} {gg} {bb} lower-case, {r} {g} {b} decimal 0..255; every other
// character, braces of anything else included, stays as it is. "0x{RR}{GG}{BB}" gives "0xAB960A".
QString Apply(const QString &pattern, mixer::Rgb rgb);

// The pattern kept in the settings, or "0x{RR}{GG}{BB}" when none was chosen yet.
QString Load();
void Save(const QString &pattern);

} // namespace CopyTemplate
