// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "mixer.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QMimeData;
class QPixmap;
class QWidget;

// Drags the colour a widget shows out of it: a press with the left button and a move of at least
// QApplication::startDragDistance() start a drag of Qt's colour type and the code "#RRGGBB". A press and a
// plain click pass through to the widget untouched. A drag ends with exactly one release for the widget, sent
// when the drag is over (the button went up where the colour was dropped); the late release Qt posts after a
// drag on X11 is not passed on a second time.
class ColourDrag : public QObject
{
    Q_OBJECT

public:
    using ColourSource = std::function<mixer::Rgb()>;

    ColourDrag(QWidget *source, ColourSource colour);

    // A square of the colour with a dark frame, under the pointer while dragging.
    static QPixmap DragImage(mixer::Rgb rgb);

Q_SIGNALS:
    // Right before the drag runs, with what it carries.
    void dragStarting(const QMimeData *data);
    void dragFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drag();
    void releaseAfterDrag();

    QPointer<QWidget> m_source;
    ColourSource m_colour;
    QPoint m_pressedAt;
    bool m_pressed = false;
    bool m_swallowLateRelease = false;
};
