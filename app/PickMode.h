// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "CommandLine.h"

#include <QObject>

class ScreenColourPicker;

// Tintora as a desktop shortcut's picker: no window but the loupe; the colour taken goes to standard output,
// or to the clipboard, which the program then holds until another program takes it.
class PickMode : public QObject
{
    Q_OBJECT

public:
    explicit PickMode(CommandLine line, QObject *parent = nullptr);

    ScreenColourPicker *Picker() const { return m_picker; }
    void Start();

Q_SIGNALS:
    // The exit status is known: the colour was written or copied (0), or none was taken (1).
    void decided(int status);
    // Nothing is left to do; the program may end with the status.
    void finished(int status);

private:
    void take(mixer::Rgb rgb);
    void holdClipboard(const QString &text);

    CommandLine m_line;
    ScreenColourPicker *m_picker;
};
