// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "GimpPalette.h"

#include "ColourText.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>

namespace GimpPalette {

namespace {

QString atLine(const QString &fileName, int line, const QString &reason)
{
    return QStringLiteral("„%1“, Zeile %2: %3").arg(fileName).arg(line).arg(reason);
}

// The next run of non-blank characters from `at` on; `at` moves past it.
QStringView nextField(QStringView line, qsizetype &at)
{
    while (at < line.size() && line[at].isSpace())
        ++at;
    const qsizetype start = at;
    while (at < line.size() && !line[at].isSpace())
        ++at;
    return line.mid(start, at - start);
}

// "R G B" and maybe a name, separated by blanks or tabs.
bool parseColourLine(QStringView line, Swatch *swatch, QString *reason)
{
    qsizetype at = 0;
    int values[3] = {};
    for (int &value : values) {
        const QStringView field = nextField(line, at);
        if (field.isEmpty()) {
            *reason = QStringLiteral("Eine Farbzeile braucht drei Zahlen (Rot Grün Blau), hier steht „%1“.")
                          .arg(line.left(40).trimmed());
            return false;
        }
        bool ok = false;
        value = field.toInt(&ok);
        if (!ok || value < 0 || value > 255) {
            *reason = QStringLiteral("„%1“ ist kein Farbwert von 0 bis 255.").arg(field.left(20));
            return false;
        }
    }
    swatch->rgb = {values[0], values[1], values[2]};
    swatch->name = line.mid(at).trimmed().toString();
    return true;
}

// The number of the first line that is not UTF-8 text (or holds a NUL), or 0.
int firstLineThatIsNoText(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString line = decoder.decode(lines.at(i));
        if (decoder.hasError() || line.contains(QChar(0)))
            return int(i) + 1;
    }
    return 0;
}

// A name kept on one line of the file.
QString oneLine(const QString &text)
{
    QString line = text;
    for (QChar &c : line)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return line.trimmed();
}

} // namespace

std::optional<Palette> Parse(const QByteArray &text, const QString &fileName, QString *error)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(text);
    if (decoder.hasError() || text.contains('\0')) {
        *error = atLine(fileName, firstLineThatIsNoText(text),
                        QStringLiteral("Die Datei enthält Binärdaten und ist keine GIMP-Palette."));
        return std::nullopt;
    }
    QStringList lines = decoded.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (lines.first().startsWith(QChar(0xFEFF)))
        lines.first().remove(0, 1);
    if (lines.first().trimmed() != QLatin1String("GIMP Palette")) {
        *error = atLine(fileName, 1, QStringLiteral("Die erste Zeile einer GIMP-Palette lautet „GIMP Palette“."));
        return std::nullopt;
    }
    Palette palette;
    for (int number = 2; number <= lines.size(); ++number) {
        const QString &line = lines.at(number - 1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1String("Name:"))) {
            palette.name = trimmed.mid(5).trimmed();
            continue;
        }
        if (trimmed.startsWith(QLatin1String("Columns:"))) {
            bool ok = false;
            palette.columns = trimmed.mid(8).trimmed().toInt(&ok);
            if (!ok || palette.columns < 0 || palette.columns > kMaxColumns) {
                *error = atLine(fileName, number,
                                QStringLiteral("„%1“ ist keine Spaltenzahl von 0 bis %2.")
                                    .arg(trimmed.mid(8).trimmed().left(20))
                                    .arg(kMaxColumns));
                return std::nullopt;
            }
            continue;
        }
        Swatch swatch;
        QString reason;
        if (!parseColourLine(line, &swatch, &reason)) {
            *error = atLine(fileName, number, reason);
            return std::nullopt;
        }
        palette.swatches.append(swatch);
    }
    return palette;
}

std::optional<Palette> Read(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("„%1“ lässt sich nicht lesen: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    if (file.size() > kMaxFileSize) {
        *error = QStringLiteral("„%1“ ist mit %2 MiB zu groß für eine Palette (höchstens %3 MiB).")
                     .arg(path)
                     .arg(file.size() / kMebibyte)
                     .arg(kMaxFileSize / kMebibyte);
        return std::nullopt;
    }
    const QByteArray text = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("„%1“ lässt sich nicht lesen: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return Parse(text, path, error);
}

QByteArray Serialise(const Palette &palette)
{
    QString text = QStringLiteral("GIMP Palette\nName: %1\n").arg(oneLine(palette.name));
    if (palette.columns > 0)
        text += QStringLiteral("Columns: %1\n").arg(palette.columns);
    text += QStringLiteral("#\n");
    for (const Swatch &swatch : palette.swatches) {
        text += QStringLiteral("%1 %2 %3").arg(swatch.rgb.red, 3).arg(swatch.rgb.green, 3).arg(swatch.rgb.blue, 3);
        const QString name = oneLine(swatch.name);
        if (!name.isEmpty())
            text += QLatin1Char('\t') + name;
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

bool Write(const QString &path, const Palette &palette, QString *error)
{
    QSaveFile file(path);
    const QByteArray text = Serialise(palette);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        *error = QStringLiteral("„%1“ lässt sich nicht schreiben: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QString CssCustomProperties(const Palette &palette)
{
    static const QRegularExpression notAllowed(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression dashesAtTheEnds(QStringLiteral("^-+|-+$"));
    QString css = QStringLiteral(":root {\n");
    QSet<QString> used;
    for (qsizetype i = 0; i < palette.swatches.size(); ++i) {
        const Swatch &swatch = palette.swatches.at(i);
        QString property = swatch.name.toLower().replace(notAllowed, QStringLiteral("-"));
        property.remove(dashesAtTheEnds);
        if (property.isEmpty() || property.front().isDigit())
            property = QStringLiteral("farbe-%1").arg(i + 1);
        const QString base = property;
        for (int suffix = 2; used.contains(property); ++suffix)
            property = QStringLiteral("%1-%2").arg(base).arg(suffix);
        used.insert(property);
        css += QStringLiteral("  --%1: %2;\n").arg(property, ColourText::Code(swatch.rgb).toLower());
    }
    css += QStringLiteral("}\n");
    return css;
}

} // namespace GimpPalette
