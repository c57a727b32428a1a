// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "mixer.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a colour is beyond its three channels: the notations of CSS Color 4, the way back into sRGB, contrast,
// names and how people with a colour-vision deficiency see it. Free of any window code.
namespace ColourScience {

// sRGB with each channel 0..1 as encoded for the screen; outside 0..1 the colour lies outside sRGB.
struct Srgb
{
    double r = 0;
    double g = 0;
    double b = 0;
};

// CIE Lab relative to D50, as CSS lab() has it: L 0..100.
struct Lab
{
    double L = 0;
    double a = 0;
    double b = 0;
};

// Oklab: L 0..1.
struct Oklab
{
    double L = 0;
    double a = 0;
    double b = 0;
};

// Oklch: L 0..1, chroma C from 0, hue h in degrees 0..360.
struct Oklch
{
    double L = 0;
    double C = 0;
    double h = 0;
};

// Hue in degrees, whiteness and blackness 0..1.
struct Hwb
{
    double h = 0;
    double w = 0;
    double b = 0;
};

// Device-naive CMYK, each 0..1: no printing profile, just the complement of the channels.
struct Cmyk
{
    double c = 0;
    double m = 0;
    double y = 0;
    double k = 0;
};

Srgb SrgbOf(mixer::Rgb rgb);
// The nearest 8-bit colour of a colour inside sRGB (channels clipped to 0..1 first).
mixer::Rgb RgbOf(Srgb srgb);
bool InGamut(Srgb srgb);

Lab LabOf(Srgb srgb);
Srgb SrgbOf(Lab lab);
Oklab OklabOf(Srgb srgb);
Srgb SrgbOf(Oklab oklab);
Oklch OklchOf(Oklab oklab);
Oklab OklabOf(Oklch oklch);
Hwb HwbOf(Srgb srgb);
Srgb SrgbOf(Hwb hwb);
Cmyk CmykOf(Srgb srgb);
Srgb SrgbOf(Cmyk cmyk);

// The distance of two colours in Oklab (deltaEOK); 0.02 is about the least difference one can see.
double DeltaEOk(Oklab first, Oklab second);
// CSS Color 4's gamut mapping into sRGB: lower the Oklch chroma at the same lightness and hue until clipping
// the rest changes the colour by less than one can see. A colour inside sRGB stays as it is.
Srgb MapIntoGamut(Srgb srgb);
// The same from Oklch, where lightness 1 (or 0) is exactly white (or black).
Srgb MapIntoGamut(Oklch origin);

// CSS Color 4 notations as browsers serialise them: "hwb(52.17 3.92% 32.94%)", "lab(62.46 -1.1 63.94)",
// "oklch(0.67148 0.13724 99.064)"; and "cmyk(0%, 12%, 94%, 33%)". Enough digits that reading the text back gives
// the same 8-bit colour (cmyk, in whole percent, comes back within one step per channel).
enum class Notation { Hwb, Lab, Oklch, Cmyk };
std::string Format(mixer::Rgb rgb, Notation notation);

// A colour read from one of those notations, also with commas, "deg" on hues, percentages for L and C, and
// "none" for a component. Outside sRGB it is brought into it by MapIntoGamut, and mapped says so when that
// changed the colour visibly (by deltaEOK 0.02 or more; an 8-bit colour written and read back never is).
struct Reading
{
    mixer::Rgb rgb;
    bool mapped = false;
};
// Letters in either case, blanks around allowed; alpha and everything else refused.
std::optional<Reading> Parse(std::string_view text);

// WCAG 2: relative luminance 0..1 and the contrast ratio 1..21 of two colours, in either order.
double RelativeLuminance(mixer::Rgb rgb);
double ContrastRatio(mixer::Rgb first, mixer::Rgb second);
// Success criteria 1.4.3 and 1.4.6 on the exact ratio: 4.49 fails AA for normal text, nothing is rounded up.
struct ContrastVerdict
{
    bool aaNormal = false;
    bool aaLarge = false;
    bool aaaNormal = false;
    bool aaaLarge = false;
};
ContrastVerdict Judge(double ratio);

struct NamedColour
{
    std::string name;
    mixer::Rgb rgb;
};
// The name in the list nearest to the colour by deltaEOK (the first of equals), with its distance; nothing
// for an empty list.
struct Nearest
{
    std::string name;
    double distance = 0;
};
std::optional<Nearest> NearestName(mixer::Rgb rgb, const std::vector<NamedColour> &names);

enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };
// The colour as a dichromat sees it, by Machado, Oliveira and Fernandes, "A Physiologically-based Model for
// Simulation of Color Vision Deficiency" (IEEE TVCG 15(6), 2009), severity 1, applied to linear sRGB.
mixer::Rgb Simulate(mixer::Rgb rgb, Deficiency deficiency);

} // namespace ColourScience
