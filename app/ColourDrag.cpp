// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ColourDrag.h"

#include "ColourText.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

// Qt runs one drag at a time; a press that reaches a source while another drag runs starts none.
bool dragRunning = false;

} // namespace

ColourDrag::ColourDrag(QWidget *source, ColourSource colour)
    : QObject(source), m_source(source), m_colour(std::move(colour))
{
    source->installEventFilter(this);
}

QPixmap ColourDrag::DragImage(mixer::Rgb rgb)
{
    QPixmap image(32, 32);
    image.fill(ColourText::ToColor(rgb));
    QPainter painter(&image);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

bool ColourDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_source)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        m_swallowLateRelease = false;
        m_pressed = press->button() == Qt::LeftButton;
        m_pressedAt = press->position().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        if (!m_pressed || dragRunning || !(move->buttons() & Qt::LeftButton) ||
            (move->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
            return false;
        m_pressed = false;
        drag();
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        if (std::exchange(m_swallowLateRelease, false) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            return true;
        return false;
    default:
        return false;
    }
}

void ColourDrag::drag()
{
    const mixer::Rgb rgb = m_colour();
    auto *drag = new QDrag(m_source);
    drag->setMimeData(ColourText::NewMimeData(rgb));
    drag->setPixmap(DragImage(rgb));
    drag->setHotSpot(QPoint(-8, -8));
    Q_EMIT dragStarting(drag->mimeData());
    dragRunning = true;
    drag->exec(Qt::CopyAction);
    dragRunning = false;
    releaseAfterDrag();
    Q_EMIT dragFinished();
}

void ColourDrag::releaseAfterDrag()
{
    if (!m_source)
        return;
    const QPoint at = m_source->mapFromGlobal(QCursor::pos());
    QMouseEvent release(QEvent::MouseButtonRelease, at, m_source->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        QApplication::keyboardModifiers());
    QApplication::sendEvent(m_source, &release);
    m_swallowLateRelease = true;
}
