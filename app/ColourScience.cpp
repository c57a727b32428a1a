// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "ColourScience.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace ColourScience {

namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

constexpr double kPi = 3.14159265358979323846;
// The least difference in Oklab one can see, as CSS Color 4's gamut mapping has it.
constexpr double kJustNoticeable = 0.02;

Vector multiply(const Matrix &m, const Vector &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// The sRGB transfer function, extended to negative values by symmetry as CSS does.
double toLinear(double encoded)
{
    const double magnitude = std::fabs(encoded);
    const double linear = magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
    return std::copysign(linear, encoded);
}

double toEncoded(double linear)
{
    const double magnitude = std::fabs(linear);
    const double encoded = magnitude <= 0.0031308 ? magnitude * 12.92 : 1.055 * std::pow(magnitude, 1.0 / 2.4) - 0.055;
    return std::copysign(encoded, linear);
}

Vector linearOf(Srgb srgb)
{
    return {toLinear(srgb.r), toLinear(srgb.g), toLinear(srgb.b)};
}

Srgb encodedOf(const Vector &linear)
{
    return {toEncoded(linear[0]), toEncoded(linear[1]), toEncoded(linear[2])};
}

// The matrices of CSS Color 4's sample code: linear sRGB to and from XYZ (D65), and Bradford's chromatic
// adaptation between D65 and the D50 white of Lab.
constexpr Matrix kLinearSrgbToXyz = {{{0.41239079926595934, 0.357584339383878, 0.1804807884018343},
                                      {0.21263900587151027, 0.715168678767756, 0.07219231536073371},
                                      {0.01933081871559182, 0.11919477979462598, 0.9505321522496607}}};
constexpr Matrix kXyzToLinearSrgb = {{{3.2409699419045226, -1.537383177570094, -0.4986107602930034},
                                      {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
                                      {0.05563007969699366, -0.20397695888897652, 1.0569715142428786}}};
constexpr Matrix kD65ToD50 = {{{1.0479298208405488, 0.022946793341019088, -0.05019222954313557},
                               {0.029627815688159344, 0.990434484573249, -0.01707382502938514},
                               {-0.009243058152591178, 0.015055144896577895, 0.7518742899580008}}};
constexpr Matrix kD50ToD65 = {{{0.9554734527042182, -0.023098536874261423, 0.0632593086610217},
                               {-0.028369706963208136, 1.0099954580058226, 0.021041398966943008},
                               {0.012314001688319899, -0.020507696433477912, 1.3303659366080753}}};
constexpr Vector kD50White = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
constexpr double kLabEpsilon = 216.0 / 24389.0;
constexpr double kLabKappa = 24389.0 / 27.0;

// Björn Ottosson's Oklab: linear sRGB to cone responses, and their cube roots to Oklab.
constexpr Matrix kLinearSrgbToLms = {{{0.4122214708, 0.5363325363, 0.0514459929},
                                      {0.2119034982, 0.6806995451, 0.1073969566},
                                      {0.0883024619, 0.2817188376, 0.6299787005}}};
constexpr Matrix kLmsRootToOklab = {{{0.2104542553, 0.7936177850, -0.0040720468},
                                     {1.9779984951, -2.4285922050, 0.4505937099},
                                     {0.0259040371, 0.7827717662, -0.8086757660}}};
constexpr Matrix kOklabToLmsRoot = {
    {{1.0, 0.3963377774, 0.2158037573}, {1.0, -0.1055613458, -0.0638541728}, {1.0, -0.0894841775, -1.2914855480}}};
constexpr Matrix kLmsToLinearSrgb = {{{4.0767416621, -3.3077115913, 0.2309699292},
                                      {-1.2684380046, 2.6097574011, -0.3413193965},
                                      {-0.0041960863, -0.7034186147, 1.7076147010}}};

// Machado, Oliveira and Fernandes 2009, table of the simulation matrices, severity 1.0.
constexpr Matrix kProtanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double normalisedHue(double degrees)
{
    const double hue = std::fmod(degrees, 360.0);
    return hue < 0 ? hue + 360.0 : hue;
}

// Hue in degrees of an sRGB colour as HSL and HWB have it; 0 for a grey.
double hueOf(Srgb srgb)
{
    const double top = std::max({srgb.r, srgb.g, srgb.b});
    const double range = top - std::min({srgb.r, srgb.g, srgb.b});
    if (range <= 0)
        return 0;
    double sector = 0;
    if (top == srgb.r)
        sector = (srgb.g - srgb.b) / range;
    else if (top == srgb.g)
        sector = (srgb.b - srgb.r) / range + 2.0;
    else
        sector = (srgb.r - srgb.g) / range + 4.0;
    return normalisedHue(sector * 60.0);
}

// The fully saturated colour of a hue at HSL lightness one half.
Srgb pureHue(double degrees)
{
    const auto channel = [degrees](double offset) {
        const double k = std::fmod(offset + normalisedHue(degrees) / 30.0, 12.0);
        return 0.5 - 0.5 * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
    };
    return {channel(0), channel(8), channel(4)};
}

Srgb clipped(Srgb srgb)
{
    return {std::clamp(srgb.r, 0.0, 1.0), std::clamp(srgb.g, 0.0, 1.0), std::clamp(srgb.b, 0.0, 1.0)};
}

// A number with at most `decimals` decimals, without trailing zeros, "-0" written as "0"; never localised.
std::string number(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0)
        rounded = 0;
    std::array<char, 32> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded, std::chars_format::fixed, decimals);
    std::string text(buffer.data(), result.ptr);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string percent(double fraction, int decimals)
{
    return number(fraction * 100.0, decimals) + "%";
}

// One component of a colour function: a number, maybe with a unit.
struct Component
{
    double value = 0;
    bool isPercent = false;
};

std::optional<Component> componentOf(std::string_view token, bool hue)
{
    if (token == "none")
        return Component{};
    Component component;
    const char *end = token.data() + token.size();
    const char *start = token.data();
    if (*start == '+')
        ++start;
    const auto result = std::from_chars(start, end, component.value);
    if (result.ec != std::errc() || !std::isfinite(component.value))
        return std::nullopt;
    const std::string_view unit(result.ptr, std::size_t(end - result.ptr));
    if (unit == "%" && !hue)
        component.isPercent = true;
    else if (!unit.empty() && !(hue && unit == "deg"))
        return std::nullopt;
    return component;
}

// A percentage or a plain number, where 100% is `full`.
double scaled(Component component, double full)
{
    return component.isPercent ? component.value / 100.0 * full : component.value;
}

// The name before "(" in lower case and the components inside, separated by blanks or commas.
struct Call
{
    std::string name;
    std::vector<std::string> tokens;
};

std::optional<Call> callOf(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos || text.empty() || text.back() != ')')
        return std::nullopt;
    Call call;
    for (const char c : text.substr(0, open)) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
        call.name += char(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string token;
    for (const char c : text.substr(open + 1, text.size() - open - 2)) {
        if (isBlank(c) || c == ',') {
            if (!token.empty())
                call.tokens.push_back(std::exchange(token, std::string()));
        } else if (static_cast<unsigned char>(c) >= 0x80 || c == '(' || c == ')' || c == '/') {
            return std::nullopt;
        } else {
            token += char(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (!token.empty())
        call.tokens.push_back(token);
    return call;
}

// The colour of the call, as Oklch where that is what it names, so that lightness 1 stays exactly white.
struct Origin
{
    Srgb srgb;
    std::optional<Oklch> oklch;
};

std::optional<Origin> originOfCall(const Call &call)
{
    const std::size_t count = call.name == "cmyk" || call.name == "device-cmyk" ? 4 : 3;
    if (call.tokens.size() != count)
        return std::nullopt;
    std::array<Component, 4> c{};
    const bool hueFirst = call.name == "hwb";
    const bool hueLast = call.name == "oklch";
    for (std::size_t i = 0; i < count; ++i) {
        const bool hue = (hueFirst && i == 0) || (hueLast && i == 2);
        const std::optional<Component> component = componentOf(call.tokens[i], hue);
        if (!component)
            return std::nullopt;
        c[i] = *component;
    }
    if (call.name == "hwb")
        return Origin{SrgbOf(Hwb{c[0].value, std::max(0.0, scaled(c[1], 100.0) / 100.0),
                                 std::max(0.0, scaled(c[2], 100.0) / 100.0)}),
                      std::nullopt};
    if (call.name == "lab")
        return Origin{
            SrgbOf(Lab{std::clamp(scaled(c[0], 100.0), 0.0, 100.0), scaled(c[1], 125.0), scaled(c[2], 125.0)}),
            std::nullopt};
    if (call.name == "oklch") {
        const Oklch oklch{std::clamp(scaled(c[0], 1.0), 0.0, 1.0), std::max(0.0, scaled(c[1], 0.4)), c[2].value};
        return Origin{SrgbOf(OklabOf(oklch)), oklch};
    }
    if (count == 4) {
        Cmyk cmyk{scaled(c[0], 1.0), scaled(c[1], 1.0), scaled(c[2], 1.0), scaled(c[3], 1.0)};
        for (const double part : {cmyk.c, cmyk.m, cmyk.y, cmyk.k})
            if (part < 0 || part > 1)
                return std::nullopt;
        return Origin{SrgbOf(cmyk), std::nullopt};
    }
    return std::nullopt;
}

} // namespace

Srgb SrgbOf(mixer::Rgb rgb)
{
    return {rgb.red / 255.0, rgb.green / 255.0, rgb.blue / 255.0};
}

mixer::Rgb RgbOf(Srgb srgb)
{
    const Srgb inside = clipped(srgb);
    return {int(std::lround(inside.r * 255.0)), int(std::lround(inside.g * 255.0)), int(std::lround(inside.b * 255.0))};
}

// A hair of tolerance: a colour converted there and back is not pushed out by rounding.
bool InGamut(Srgb srgb)
{
    constexpr double tolerance = 1e-7;
    for (const double channel : {srgb.r, srgb.g, srgb.b})
        if (channel < -tolerance || channel > 1.0 + tolerance)
            return false;
    return true;
}

Lab LabOf(Srgb srgb)
{
    const Vector xyz = multiply(kD65ToD50, multiply(kLinearSrgbToXyz, linearOf(srgb)));
    Vector f{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double relative = xyz[i] / kD50White[i];
        f[i] = relative > kLabEpsilon ? std::cbrt(relative) : (kLabKappa * relative + 16.0) / 116.0;
    }
    return {116.0 * f[1] - 16.0, 500.0 * (f[0] - f[1]), 200.0 * (f[1] - f[2])};
}

Srgb SrgbOf(Lab lab)
{
    const double fy = (lab.L + 16.0) / 116.0;
    const double fx = lab.a / 500.0 + fy;
    const double fz = fy - lab.b / 200.0;
    const auto inverse = [](double f) { return f * f * f > kLabEpsilon ? f * f * f : (116.0 * f - 16.0) / kLabKappa; };
    const double y = lab.L > kLabKappa * kLabEpsilon ? fy * fy * fy : lab.L / kLabKappa;
    const Vector xyz{inverse(fx) * kD50White[0], y * kD50White[1], inverse(fz) * kD50White[2]};
    return encodedOf(multiply(kXyzToLinearSrgb, multiply(kD50ToD65, xyz)));
}

Oklab OklabOf(Srgb srgb)
{
    Vector lms = multiply(kLinearSrgbToLms, linearOf(srgb));
    for (double &cone : lms)
        cone = std::cbrt(cone);
    const Vector lab = multiply(kLmsRootToOklab, lms);
    return {lab[0], lab[1], lab[2]};
}

Srgb SrgbOf(Oklab oklab)
{
    Vector lms = multiply(kOklabToLmsRoot, {oklab.L, oklab.a, oklab.b});
    for (double &cone : lms)
        cone = cone * cone * cone;
    return encodedOf(multiply(kLmsToLinearSrgb, lms));
}

Oklch OklchOf(Oklab oklab)
{
    return {oklab.L, std::hypot(oklab.a, oklab.b), normalisedHue(std::atan2(oklab.b, oklab.a) * 180.0 / kPi)};
}

Oklab OklabOf(Oklch oklch)
{
    const double radians = oklch.h * kPi / 180.0;
    return {oklch.L, oklch.C * std::cos(radians), oklch.C * std::sin(radians)};
}

Hwb HwbOf(Srgb srgb)
{
    return {hueOf(srgb), std::min({srgb.r, srgb.g, srgb.b}), 1.0 - std::max({srgb.r, srgb.g, srgb.b})};
}

Srgb SrgbOf(Hwb hwb)
{
    if (hwb.w + hwb.b >= 1.0) {
        const double grey = hwb.w / (hwb.w + hwb.b);
        return {grey, grey, grey};
    }
    const Srgb pure = pureHue(hwb.h);
    const double scale = 1.0 - hwb.w - hwb.b;
    return {pure.r * scale + hwb.w, pure.g * scale + hwb.w, pure.b * scale + hwb.w};
}

Cmyk CmykOf(Srgb srgb)
{
    const double k = 1.0 - std::max({srgb.r, srgb.g, srgb.b});
    if (k >= 1.0)
        return {0, 0, 0, 1};
    return {(1.0 - srgb.r - k) / (1.0 - k), (1.0 - srgb.g - k) / (1.0 - k), (1.0 - srgb.b - k) / (1.0 - k), k};
}

Srgb SrgbOf(Cmyk cmyk)
{
    return {(1.0 - cmyk.c) * (1.0 - cmyk.k), (1.0 - cmyk.m) * (1.0 - cmyk.k), (1.0 - cmyk.y) * (1.0 - cmyk.k)};
}

double DeltaEOk(Oklab first, Oklab second)
{
    return std::sqrt((first.L - second.L) * (first.L - second.L) + (first.a - second.a) * (first.a - second.a) +
                     (first.b - second.b) * (first.b - second.b));
}

Srgb MapIntoGamut(Srgb srgb)
{
    return InGamut(srgb) ? srgb : MapIntoGamut(OklchOf(OklabOf(srgb)));
}

Srgb MapIntoGamut(Oklch origin)
{
    constexpr double kEpsilon = 0.0001;
    Oklch current = origin;
    if (current.L >= 1.0)
        return {1, 1, 1};
    if (current.L <= 0.0)
        return {0, 0, 0};
    if (const Srgb srgb = SrgbOf(OklabOf(origin)); InGamut(srgb))
        return srgb;
    const auto distanceAfterClipping = [](Oklch colour, Srgb &clip) {
        clip = clipped(SrgbOf(OklabOf(colour)));
        return DeltaEOk(OklabOf(clip), OklabOf(colour));
    };
    Srgb clip;
    if (distanceAfterClipping(current, clip) < kJustNoticeable)
        return clip;
    double low = 0;
    double high = current.C;
    bool lowInGamut = true;
    while (high - low > kEpsilon) {
        current.C = (low + high) / 2.0;
        if (lowInGamut && InGamut(SrgbOf(OklabOf(current)))) {
            low = current.C;
            continue;
        }
        const double distance = distanceAfterClipping(current, clip);
        if (distance < kJustNoticeable) {
            if (kJustNoticeable - distance < kEpsilon)
                return clip;
            lowInGamut = false;
            low = current.C;
        } else {
            high = current.C;
        }
    }
    // The search may end on a chroma that is in gamut without clipping ever having been tried there.
    return clipped(SrgbOf(OklabOf(current)));
}

std::string Format(mixer::Rgb rgb, Notation notation)
{
    const Srgb srgb = SrgbOf(rgb);
    switch (notation) {
    case Notation::Hwb: {
        const Hwb hwb = HwbOf(srgb);
        return "hwb(" + number(hwb.h, 2) + " " + percent(hwb.w, 2) + " " + percent(hwb.b, 2) + ")";
    }
    case Notation::Lab: {
        const Lab lab = LabOf(srgb);
        return "lab(" + number(lab.L, 2) + " " + number(lab.a, 2) + " " + number(lab.b, 2) + ")";
    }
    case Notation::Oklch: {
        const Oklch oklch = OklchOf(OklabOf(srgb));
        // A grey's hue is noise of the arithmetic.
        const double hue = number(oklch.C, 5) == "0" ? 0.0 : oklch.h;
        return "oklch(" + number(oklch.L, 5) + " " + number(oklch.C, 5) + " " + number(hue, 3) + ")";
    }
    case Notation::Cmyk: {
        const Cmyk cmyk = CmykOf(srgb);
        return "cmyk(" + percent(cmyk.c, 0) + ", " + percent(cmyk.m, 0) + ", " + percent(cmyk.y, 0) + ", " +
               percent(cmyk.k, 0) + ")";
    }
    }
    return {};
}

std::optional<Reading> Parse(std::string_view text)
{
    const std::optional<Call> call = callOf(text);
    if (!call)
        return std::nullopt;
    const std::optional<Origin> origin = originOfCall(*call);
    if (!origin)
        return std::nullopt;
    const Srgb mapped = origin->oklch ? MapIntoGamut(*origin->oklch) : MapIntoGamut(origin->srgb);
    const mixer::Rgb rgb = RgbOf(mapped);
    // Only a change one can see is worth telling: the digits of a written text land a hair outside sRGB.
    const Oklab seen = OklabOf(SrgbOf(rgb));
    const Oklab meant = origin->oklch ? OklabOf(*origin->oklch) : OklabOf(origin->srgb);
    return Reading{rgb, DeltaEOk(seen, meant) >= kJustNoticeable};
}

double RelativeLuminance(mixer::Rgb rgb)
{
    const Vector linear = linearOf(SrgbOf(rgb));
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

double ContrastRatio(mixer::Rgb first, mixer::Rgb second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

ContrastVerdict Judge(double ratio)
{
    return {ratio >= 4.5, ratio >= 3.0, ratio >= 7.0, ratio >= 4.5};
}

std::optional<Nearest> NearestName(mixer::Rgb rgb, const std::vector<NamedColour> &names)
{
    const Oklab target = OklabOf(SrgbOf(rgb));
    std::optional<Nearest> nearest;
    for (const NamedColour &named : names) {
        const double distance = named.rgb == rgb ? 0.0 : DeltaEOk(target, OklabOf(SrgbOf(named.rgb)));
        if (!nearest || distance < nearest->distance)
            nearest = Nearest{named.name, distance};
    }
    return nearest;
}

mixer::Rgb Simulate(mixer::Rgb rgb, Deficiency deficiency)
{
    const Matrix &matrix = deficiency == Deficiency::Protanopia     ? kProtanopia
                           : deficiency == Deficiency::Deuteranopia ? kDeuteranopia
                                                                    : kTritanopia;
    return RgbOf(encodedOf(multiply(matrix, linearOf(SrgbOf(rgb)))));
}

} // namespace ColourScience
