// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "mixer.h"

#include <QStringList>
#include <optional>

class QColor;
class QMimeData;
class QString;

// Colours as text and as dragged data, in and out, free of any window code.
namespace ColourText {

// The longest text that can name a colour; anything longer is refused unread.
constexpr int kMaxLength = 64;

// "#RGB", "#RRGGBB", "rgb(r, g, b)" with r, g, b 0..255, an SVG colour name, or hwb(), lab(), oklch() and
// cmyk() as Format writes them, blanks around allowed and letters in either case. Everything else is refused:
// other notations, alpha ("#AARRGGBB", "transparent", "rgba(…)"), values out of range, text that is not plain
// ASCII, and text longer than kMaxLength. A lab() or oklch() colour outside sRGB is brought into it (CSS Color
// 4's gamut mapping), and `mapped` tells so.
std::optional<mixer::Rgb> FromText(const QString &text, bool *mapped = nullptr);
// An opaque valid colour; one with alpha below 255 or an invalid one is refused.
std::optional<mixer::Rgb> FromColor(const QColor &color);
// Qt's colour type (application/x-color) first, then the text; files, images and everything else refused.
// `mapped` as with FromText.
std::optional<mixer::Rgb> FromMimeData(const QMimeData &data, bool *mapped = nullptr);

QColor ToColor(mixer::Rgb rgb);
// The code "#RRGGBB", upper-case hex digits.
QString Code(mixer::Rgb rgb);

// The notations of the preview's menu.
enum class Notation { HexLower, CssRgb, CssHsl, Hsv, Plain, Hwb, Lab, Oklch, Cmyk };
// "#ab960a", "rgb(171, 150, 10)", "hsl(52, 89%, 35%)", "hsv(52, 94%, 67%)", "171, 150, 10",
// "hwb(52.17 3.92% 32.94%)", "lab(62.46 -1.1 63.94)", "oklch(0.67148 0.13724 99.064)", "cmyk(0%, 12%, 94%, 33%)".
QString Format(mixer::Rgb rgb, Notation notation);
// The short names a user types for the notations (on the command line): "hex", "rgb", "hsl", "hsv", "plain",
// "hwb", "lab", "oklch", "cmyk".
QString NameOf(Notation notation);
std::optional<Notation> NotationNamed(const QString &name);
QStringList NotationNames();

// A template names the channels in braces: {RR} {GG} {BB} as upper-case hex digits, {rr} {gg} {bb} as
// lower-case ones, {r} {g} {b} in decimal; every other character is kept as it stands.
// The first placeholder of the template that is none of these ("{x}"), or an empty text when all are known.
QString UnknownPlaceholder(const QString &pattern);
// The template with each known placeholder replaced by the colour's channel.
QString FillTemplate(mixer::Rgb rgb, const QString &pattern);

// What a drag of the colour carries: the colour itself and its code "#RRGGBB".
QMimeData *NewMimeData(mixer::Rgb rgb);

} // namespace ColourText
