// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ColourText.h"

#include "ColourScience.h"

#include <QColor>
#include <QMimeData>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace ColourText {

namespace {

int hexDigit(QChar digit)
{
    return QString(digit).toInt(nullptr, 16);
}

std::optional<mixer::Rgb> fromHexCode(const QString &code)
{
    static const QRegularExpression pattern(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"));
    if (!pattern.match(code).hasMatch())
        return std::nullopt;
    if (code.size() == 4)
        return mixer::Rgb{hexDigit(code[1]) * 17, hexDigit(code[2]) * 17, hexDigit(code[3]) * 17};
    const QStringView digits(code);
    return mixer::Rgb{digits.mid(1, 2).toInt(nullptr, 16), digits.mid(3, 2).toInt(nullptr, 16),
                      digits.mid(5, 2).toInt(nullptr, 16)};
}

std::optional<mixer::Rgb> fromCssRgb(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^rgb\\(\\s*([0-9]{1,3})\\s*,\\s*([0-9]{1,3})\\s*,\\s*([0-9]{1,3})\\s*\\)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const mixer::Rgb rgb{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
    if (std::max({rgb.red, rgb.green, rgb.blue}) > 255)
        return std::nullopt;
    return rgb;
}

std::optional<mixer::Rgb> fromName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]+$"));
    if (!pattern.match(name).hasMatch() || name.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return FromColor(QColor::fromString(name));
}

std::optional<mixer::Rgb> fromCssColour4(const QString &text, bool *mapped)
{
    static const QRegularExpression pattern(QStringLiteral("^(hwb|lab|oklch|cmyk|device-cmyk)\\("),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const std::optional<ColourScience::Reading> reading = ColourScience::Parse(text.toStdString());
    if (!reading)
        return std::nullopt;
    if (mapped)
        *mapped = reading->mapped;
    return reading->rgb;
}

// Hue in degrees 0..359, rounded, of a colour whose largest channel is top and smallest bottom.
int hueDegrees(mixer::Rgb rgb, int top, int bottom)
{
    const double range = top - bottom;
    if (range == 0)
        return 0;
    double hue = 0;
    if (top == rgb.red)
        hue = std::fmod((rgb.green - rgb.blue) / range + 6.0, 6.0);
    else if (top == rgb.green)
        hue = (rgb.blue - rgb.red) / range + 2.0;
    else
        hue = (rgb.red - rgb.green) / range + 4.0;
    return int(std::lround(hue * 60.0)) % 360;
}

int percent(double fraction)
{
    return int(std::lround(fraction * 100.0));
}

constexpr Notation kNotations[] = {Notation::HexLower, Notation::CssRgb, Notation::CssHsl,
                                   Notation::Hsv,      Notation::Plain,  Notation::Hwb,
                                   Notation::Lab,      Notation::Oklch,  Notation::Cmyk};

const QRegularExpression &placeholderPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{([^{}]*)\\}"));
    return pattern;
}

// The text a placeholder stands for, or nothing when the name is none of ours.
std::optional<QString> channelText(mixer::Rgb rgb, const QString &name)
{
    // The hex digits are those of the code "#RRGGBB".
    const auto hex = [rgb](int at) { return Code(rgb).mid(at, 2); };
    if (name == QLatin1String("rr") || name == QLatin1String("gg") || name == QLatin1String("bb"))
        return channelText(rgb, name.toUpper())->toLower();
    if (name == QLatin1String("RR"))
        return hex(1);
    if (name == QLatin1String("GG"))
        return hex(3);
    if (name == QLatin1String("BB"))
        return hex(5);
    if (name == QLatin1String("r"))
        return QString::number(rgb.red);
    if (name == QLatin1String("g"))
        return QString::number(rgb.green);
    if (name == QLatin1String("b"))
        return QString::number(rgb.blue);
    return std::nullopt;
}

} // namespace

std::optional<mixer::Rgb> FromText(const QString &text, bool *mapped)
{
    if (text.size() > kMaxLength)
        return std::nullopt;
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('#')))
        return fromHexCode(trimmed);
    if (trimmed.startsWith(QLatin1String("rgb"), Qt::CaseInsensitive))
        return fromCssRgb(trimmed);
    if (trimmed.contains(QLatin1Char('(')))
        return fromCssColour4(trimmed, mapped);
    return fromName(trimmed);
}

std::optional<mixer::Rgb> FromColor(const QColor &color)
{
    if (!color.isValid() || color.alpha() != 255)
        return std::nullopt;
    // Brighter than white or darker than black (extended range) has no place on a slider.
    const QColor extended = color.toExtendedRgb();
    for (const float component : {extended.redF(), extended.greenF(), extended.blueF()})
        if (component < 0.0f || component > 1.0f)
            return std::nullopt;
    const QColor rgb = color.toRgb();
    return mixer::Rgb{rgb.red(), rgb.green(), rgb.blue()};
}

std::optional<mixer::Rgb> FromMimeData(const QMimeData &data, bool *mapped)
{
    if (data.hasColor())
        return FromColor(data.colorData().value<QColor>());
    if (data.hasText())
        return FromText(data.text(), mapped);
    return std::nullopt;
}

QColor ToColor(mixer::Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QString Code(mixer::Rgb rgb)
{
    return QString::fromStdString(mixer::ColorCode(rgb.red, rgb.green, rgb.blue));
}

QString Format(mixer::Rgb rgb, Notation notation)
{
    const int top = std::max({rgb.red, rgb.green, rgb.blue});
    const int bottom = std::min({rgb.red, rgb.green, rgb.blue});
    switch (notation) {
    case Notation::HexLower:
        return Code(rgb).toLower();
    case Notation::CssRgb:
        return QStringLiteral("rgb(%1, %2, %3)").arg(rgb.red).arg(rgb.green).arg(rgb.blue);
    case Notation::CssHsl: {
        const double lightness = (top + bottom) / 510.0;
        const double chroma = (top - bottom) / 255.0;
        const double saturation = chroma == 0 ? 0 : chroma / (1.0 - std::fabs(2.0 * lightness - 1.0));
        return QStringLiteral("hsl(%1, %2%, %3%)")
            .arg(hueDegrees(rgb, top, bottom))
            .arg(percent(saturation))
            .arg(percent(lightness));
    }
    case Notation::Hsv: {
        const double saturation = top == 0 ? 0 : double(top - bottom) / top;
        return QStringLiteral("hsv(%1, %2%, %3%)")
            .arg(hueDegrees(rgb, top, bottom))
            .arg(percent(saturation))
            .arg(percent(top / 255.0));
    }
    case Notation::Plain:
        return QStringLiteral("%1, %2, %3").arg(rgb.red).arg(rgb.green).arg(rgb.blue);
    case Notation::Hwb:
        return QString::fromStdString(ColourScience::Format(rgb, ColourScience::Notation::Hwb));
    case Notation::Lab:
        return QString::fromStdString(ColourScience::Format(rgb, ColourScience::Notation::Lab));
    case Notation::Oklch:
        return QString::fromStdString(ColourScience::Format(rgb, ColourScience::Notation::Oklch));
    case Notation::Cmyk:
        return QString::fromStdString(ColourScience::Format(rgb, ColourScience::Notation::Cmyk));
    }
    return {};
}

QString NameOf(Notation notation)
{
    switch (notation) {
    case Notation::HexLower:
        return QStringLiteral("hex");
    case Notation::CssRgb:
        return QStringLiteral("rgb");
    case Notation::CssHsl:
        return QStringLiteral("hsl");
    case Notation::Hsv:
        return QStringLiteral("hsv");
    case Notation::Plain:
        return QStringLiteral("plain");
    case Notation::Hwb:
        return QStringLiteral("hwb");
    case Notation::Lab:
        return QStringLiteral("lab");
    case Notation::Oklch:
        return QStringLiteral("oklch");
    case Notation::Cmyk:
        return QStringLiteral("cmyk");
    }
    return {};
}

std::optional<Notation> NotationNamed(const QString &name)
{
    for (const Notation notation : kNotations)
        if (NameOf(notation) == name)
            return notation;
    return std::nullopt;
}

QStringList NotationNames()
{
    QStringList names;
    for (const Notation notation : kNotations)
        names.append(NameOf(notation));
    return names;
}

QString UnknownPlaceholder(const QString &pattern)
{
    for (auto it = placeholderPattern().globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!channelText(mixer::Rgb{}, match.captured(1)))
            return match.captured(0);
    }
    return {};
}

QString FillTemplate(mixer::Rgb rgb, const QString &pattern)
{
    QString filled;
    qsizetype kept = 0;
    for (auto it = placeholderPattern().globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        filled += QStringView(pattern).mid(kept, match.capturedStart(0) - kept);
        filled += channelText(rgb, match.captured(1)).value_or(match.captured(0));
        kept = match.capturedEnd(0);
    }
    filled += QStringView(pattern).mid(kept);
    return filled;
}

QMimeData *NewMimeData(mixer::Rgb rgb)
{
    auto *data = new QMimeData;
    data->setColorData(ToColor(rgb));
    data->setText(Code(rgb));
    return data;
}

} // namespace ColourText
