// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "mixer.h"

#include <QObject>
#include <functional>
#include <optional>

class QWidget;

// Takes colours into the main window: a colour or a text naming one dropped anywhere on it that no control
// takes itself (the code field takes text as any edit does), or the X selection pasted with the middle button
// on the preview. Whatever names no colour is refused: the drop cursor says so, and nothing changes.
class ColourDrop : public QObject
{
    Q_OBJECT

public:
    using ColourSink = std::function<void(mixer::Rgb)>;

    ColourDrop(QWidget *window, QWidget *preview, ColourSink take);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool windowEvent(QEvent *event);
    bool previewEvent(QEvent *event);

    QWidget *m_window;
    QWidget *m_preview;
    ColourSink m_take;
    // The verdict on the drag now over the window, read once as it enters: an outside drag's data comes over
    // the window system at every reading.
    std::optional<mixer::Rgb> m_offered;
};
