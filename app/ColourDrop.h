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

Q_SIGNALS:
    // A dropped colour lay outside sRGB and was brought into it before it was taken.
    void mappedIntoSrgb();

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
    // What the drag over the window carries: its colour, once its data has been read and names one. The data
    // is read as the drag enters; should another program's drag not hand it over at once, the reading goes on
    // in the background (m_reading, until the data has come or the reading gave up) and the drag is welcome
    // meanwhile. It is never read at the drop, where its source could hold up the window: a drop before the
    // data has come is refused.
    std::optional<mixer::Rgb> m_offer;
    bool m_offerMapped = false;
    QPointer<QObject> m_reading;
};
