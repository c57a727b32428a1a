// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

struct Options
{
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Zeigt diese Hilfe.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Zeigt die Version von Tintora.")};
    QCommandLineOption pick{{QStringLiteral("p"), QStringLiteral("pick")},
                            QStringLiteral("Nimmt eine Farbe vom Bildschirm auf, ohne das Hauptfenster zu öffnen, "
                                           "und schreibt sie auf die Standardausgabe.")};
    QCommandLineOption format{{QStringLiteral("f"), QStringLiteral("format")},
                              QStringLiteral("Schreibweise der Farbe: %1 (Standard: hex, also #rrggbb).")
                                  .arg(ColourText::NotationNames().join(QStringLiteral(", "))),
                              QStringLiteral("NOTATION")};
    QCommandLineOption pattern{{QStringLiteral("t"), QStringLiteral("template")},
                               QStringLiteral("Schreibt die Farbe nach einer Vorlage: {RR}{GG}{BB} Hex groß, "
                                              "{rr}{gg}{bb} Hex klein, {r}{g}{b} dezimal."),
                               QStringLiteral("VORLAGE")};
    QCommandLineOption copy{{QStringLiteral("c"), QStringLiteral("copy")},
                            QStringLiteral("Legt die Farbe in die Zwischenablage statt auf die Standardausgabe; "
                                           "Tintora hält sie dort im Hintergrund, bis ein anderes Programm die "
                                           "Zwischenablage übernimmt.")};

    QList<QCommandLineOption> all() const { return {help, version, pick, format, pattern, copy}; }
};

// Qt's own options, which the application object reads after us ("tintora -style fusion"): known here, so as
// not to be refused, and left out of the help.
QList<QCommandLineOption> qtOptions()
{
    QList<QCommandLineOption> options;
    for (const char *name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "style", "stylesheet", "session",
          "qwindowgeometry", "qwindowicon", "qwindowtitle", "geometry", "title"}) {
        QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("WERT"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options.append(option);
    }
    for (const char *name : {"reverse", "nograb", "dograb", "sync", "widgetcount"}) {
        QCommandLineOption option{QLatin1String(name)};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options.append(option);
    }
    return options;
}

QString optionNames(const QCommandLineOption &option)
{
    QStringList names;
    for (const QString &name : option.names())
        names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QLatin1Char(' ') + option.valueName();
    return text;
}

QString helpText(const Options &options)
{
    QString text = QStringLiteral("Aufruf: tintora [FARBE]\n"
                                  "        tintora --pick [--format NOTATION | --template VORLAGE] [--copy]\n"
                                  "\n"
                                  "Mischt eine Bildschirmfarbe aus Rot, Grün und Blau.\n"
                                  "\n"
                                  "Argument:\n"
                                  "  FARBE                      Startet mit dieser Farbe: #RGB, #RRGGBB, "
                                  "rgb(R, G, B) oder ein SVG-Farbname wie orange.\n"
                                  "\n"
                                  "Optionen:\n");
    for (const QCommandLineOption &option : options.all())
        text += QStringLiteral("  %1 %2\n").arg(optionNames(option), -26).arg(option.description());
    return text + QStringLiteral("\n"
                                 "Rückgabewerte:\n"
                                 "  0  Farbe aufgenommen, oder das Hauptfenster wurde geschlossen.\n"
                                 "  1  Aufnahme abgebrochen oder hier nicht möglich.\n"
                                 "  2  Falscher Aufruf.\n");
}

CommandLine answerWith(const QString &text, int status)
{
    CommandLine line;
    line.action = CommandLine::Action::Answer;
    line.answer = text;
    line.status = status;
    return line;
}

// What the user typed, as a message repeats it: on one line, and not longer than a line.
QString typed(const QString &text)
{
    constexpr int kShown = 40;
    QString shown = text.left(kShown);
    for (QChar &character : shown)
        if (character.category() == QChar::Other_Control)
            character = QLatin1Char('?');
    return text.size() > kShown ? shown + QStringLiteral("…") : shown;
}

CommandLine wrongCall(const QString &problem)
{
    return answerWith(QStringLiteral("tintora: %1 (Hilfe: tintora --help)\n").arg(problem), CommandLine::kWrongCall);
}

} // namespace

CommandLine CommandLine::Parse(const QStringList &arguments)
{
    const Options options;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options.all());
    parser.addOptions(qtOptions());
    parser.addPositionalArgument(QStringLiteral("FARBE"), QString());
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty())
            return wrongCall(QStringLiteral("Einer Option fehlt ihr Wert (etwa --format hex), oder eine Option "
                                            "ohne Wert hat einen bekommen."));
        const QString dashes = unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
        return wrongCall(QStringLiteral("Die Option „%1%2“ gibt es nicht.").arg(dashes, typed(unknown.first())));
    }
    if (parser.isSet(options.help))
        return answerWith(helpText(options), kDone);
    if (parser.isSet(options.version))
        return answerWith(QStringLiteral("Tintora %1\n").arg(QStringLiteral(TINTORA_VERSION)), kDone);

    CommandLine line;
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(options.pick)) {
        if (!positional.isEmpty())
            return wrongCall(
                QStringLiteral("Mit --pick wird keine Farbe genannt („%1“).").arg(typed(positional.first())));
        if (parser.isSet(options.format) && parser.isSet(options.pattern))
            return wrongCall(QStringLiteral("--format und --template schließen einander aus."));
        line.action = Action::Pick;
        line.copy = parser.isSet(options.copy);
        if (parser.isSet(options.format)) {
            const QString name = parser.value(options.format);
            const std::optional<ColourText::Notation> notation = ColourText::NotationNamed(name);
            if (!notation)
                return wrongCall(QStringLiteral("Die Schreibweise „%1“ gibt es nicht; bekannt sind %2.")
                                     .arg(typed(name), ColourText::NotationNames().join(QStringLiteral(", "))));
            line.m_notation = *notation;
        }
        if (parser.isSet(options.pattern)) {
            line.m_template = parser.value(options.pattern);
            const QString unknown = ColourText::UnknownPlaceholder(line.m_template);
            if (!unknown.isEmpty())
                return wrongCall(QStringLiteral("Die Vorlage enthält den unbekannten Platzhalter „%1“; bekannt "
                                                "sind {RR} {GG} {BB} {rr} {gg} {bb} {r} {g} {b}.")
                                     .arg(typed(unknown)));
            if (line.m_template.isEmpty())
                return wrongCall(QStringLiteral("Die Vorlage ist leer."));
        }
        return line;
    }
    for (const QCommandLineOption &pickOnly : {options.format, options.pattern, options.copy})
        if (parser.isSet(pickOnly))
            return wrongCall(
                QStringLiteral("Die Option „--%1“ gilt nur mit --pick.").arg(pickOnly.names().constLast()));
    if (positional.size() > 1)
        return wrongCall(QStringLiteral("Es lässt sich nur eine Farbe nennen, nicht %1.").arg(positional.size()));
    if (positional.size() == 1) {
        line.colour = ColourText::FromText(positional.first());
        if (!line.colour)
            return wrongCall(
                QStringLiteral("„%1“ ist keine Farbe, die Tintora lesen kann.").arg(typed(positional.first())));
    }
    return line;
}

QString CommandLine::Written(mixer::Rgb rgb) const
{
    return m_template.isEmpty() ? ColourText::Format(rgb, m_notation) : ColourText::FillTemplate(rgb, m_template);
}
