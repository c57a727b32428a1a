// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ColourText.h"
#include "mixer.h"

#include <QString>
#include <QStringList>
#include <optional>

// What Tintora is asked to do by its command line. Read before any window system is touched, so that help,
// version and mistakes are answered on a machine without a display too.
struct CommandLine
{
    enum class Action {
        // The mixer, with the sliders set to `colour` once its window is shown when one was named.
        Mix,
        // Only the picker; the colour taken goes to standard output, or to the clipboard with `copy`.
        Pick,
        // Nothing to run: `answer` goes to standard output (status 0) or to standard error (any other status).
        Answer,
    };

    // Exit statuses: a colour taken (or help given) 0, a pick cancelled or impossible 1, a wrong call 2.
    static constexpr int kDone = 0;
    static constexpr int kCancelled = 1;
    static constexpr int kWrongCall = 2;

    Action action = Action::Mix;
    std::optional<mixer::Rgb> colour;
    bool copy = false;
    QString answer;
    int status = kDone;

    // `arguments` as main() got them, the program's name first.
    static CommandLine Parse(const QStringList &arguments);
    // The colour taken by a pick as --format or --template asked for it.
    QString Written(mixer::Rgb rgb) const;

private:
    ColourText::Notation m_notation = ColourText::Notation::HexLower;
    QString m_template;
};
