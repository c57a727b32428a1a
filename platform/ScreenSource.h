// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

// The screen as a picker reads it. Pixels and the pointer are in device pixels, the X server's own
// coordinates, whatever scale Qt draws at: at a scale of 1.5 one logical pixel covers one or two of them, and
// only device pixels name every pixel of the screen.
class ScreenSource
{
public:
    virtual ~ScreenSource() = default;

    // The reader of this session's screen, or null where the screen's pixels cannot be read directly.
    static std::unique_ptr<ScreenSource> ForThisSession();

    // The monitors' areas; they need not touch each other.
    virtual QList<QRect> Monitors() const = 0;
    // The pixels of `area`; those outside every monitor are grey. A null image when the screen cannot be read.
    virtual QImage Read(const QRect &area) const = 0;
    // The pointer's hot spot. `reported` is where Qt's last event put it (logical coordinates); a source that
    // can ask the window system itself does not need it.
    virtual QPoint Pointer(const QPoint &reported) const = 0;
    virtual void MovePointer(const QPoint &to) = 0;
    // Where a device pixel lies in Qt's logical coordinates, to place a window beside it.
    virtual QPoint ToLogical(const QPoint &device) const = 0;
    // Empty when the pointer and the keyboard are free to be held for a pick; otherwise, in one German
    // sentence, which of them another program holds.
    virtual QString GrabProblem() const = 0;

    // The monitor that holds `point`, or an empty rectangle.
    QRect MonitorAt(const QPoint &point) const;
};
