// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "mixer.h"

#include <QList>
#include <QString>
#include <optional>

// A named list of colours as GIMP, Inkscape, Krita and gpick keep them in a GIMP palette file (.gpl): a first
// line "GIMP Palette", then "Name:", "Columns:", "#" comments and one "R G B<tab>name" line per colour.
struct Swatch
{
    mixer::Rgb rgb;
    QString name;

    friend bool operator==(const Swatch &a, const Swatch &b) { return a.rgb == b.rgb && a.name == b.name; }
};

struct Palette
{
    QString name;
    // How many columns GIMP shows; 0 leaves it to GIMP.
    int columns = 0;
    QList<Swatch> swatches;

    friend bool operator==(const Palette &a, const Palette &b)
    {
        return a.name == b.name && a.columns == b.columns && a.swatches == b.swatches;
    }
};

namespace GimpPalette {

// Larger files are refused unread; 16 MiB hold far more colours than anyone keeps.
constexpr qint64 kMebibyte = qint64(1024) * 1024;
constexpr qint64 kMaxFileSize = 16 * kMebibyte;
// GIMP's own limit.
constexpr int kMaxColumns = 256;

// The palette in `text`; or, in `error`, a German message naming `fileName` and the line at fault.
std::optional<Palette> Parse(const QByteArray &text, const QString &fileName, QString *error);
// Reads the whole file first: a palette comes in whole or not at all.
std::optional<Palette> Read(const QString &path, QString *error);

QByteArray Serialise(const Palette &palette);
// Written atomically: the previous file stays whole until the new one is complete.
bool Write(const QString &path, const Palette &palette, QString *error);

// The colours as CSS custom properties in a ":root" rule, named after the swatches ("--dark-green: #006400;").
QString CssCustomProperties(const Palette &palette);

} // namespace GimpPalette
