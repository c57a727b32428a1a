// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "mixer.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QDropEvent;
class QMimeData;
class QWidget;

// Takes colours into the main window: a colour or a text naming one dropped anywhere on it, or the X selection
// pasted with the middle button on the preview. An edit on the window (the code field) takes dropped text as
// any edit does, while a dropped colour sets the sliders there too. Whatever names no colour is refused, and
// nothing changes.
class ColourDrop : public QObject
{
    Q_OBJECT

public:
    using ColourSink = std::function<void(mixer::Rgb)>;

    ColourDrop(QWidget *window, QWidget *preview, ColourSink take);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool takesDrag(const QObject *watched, const QMimeData &data) const;
    bool dragEvent(const QObject *watched, QEvent *event);
    void readOffer(const QDropEvent &entering);
    void forgetOffer();
    bool previewEvent(QEvent *event);

    QWidget *m_window;
    QWidget *m_preview;
    ColourSink m_take;
    // What the drag now over the window carries, once read: its colour, or nothing that names one. It is read
    // as the drag enters, in the background for another program's drag (m_reading, until the data has come or
    // the reading gave up). Until then the drag is welcome, but a drop that comes first is refused:
    // the data is never read at the drop, where the source could hold up the window.
    std::optional<mixer::Rgb> m_offer;
    QPointer<QObject> m_reading;
};
