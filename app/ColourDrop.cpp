// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ColourDrop.h"

#include "ColourText.h"
#include "SelectionReader.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

namespace {

const QString kColourFormat = QStringLiteral("application/x-color");
const QString kTextFormat = QStringLiteral("text/plain");

} // namespace

ColourDrop::ColourDrop(QWidget *window, QWidget *preview, ColourSink take)
    : QObject(window), m_window(window), m_preview(preview), m_take(std::move(take))
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    preview->installEventFilter(this);
    // The window's own drop targets (the code field) keep their drops, but for a colour.
    for (QWidget *target : window->findChildren<QWidget *>()) {
        if (target->acceptDrops())
            target->installEventFilter(this);
    }
}

bool ColourDrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_preview && previewEvent(event))
        return true;
    return dragEvent(watched, event);
}

// Judged by the offered formats alone: an outside drag's data comes over the window system at every reading,
// from a source that may never answer. The data is read once, at the drop.
bool ColourDrop::takesDrag(const QObject *watched, const QMimeData &data) const
{
    return data.hasFormat(kColourFormat) || (watched == m_window && data.hasFormat(kTextFormat));
}

bool ColourDrop::dragEvent(const QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *move = static_cast<QDragMoveEvent *>(event);
        if (takesDrag(watched, *move->mimeData())) {
            move->setDropAction(Qt::CopyAction);
            move->accept();
            return true;
        }
        if (watched != m_window)
            return false;
        move->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!takesDrag(watched, *drop->mimeData()))
            return false;
        const std::optional<mixer::Rgb> rgb = ColourText::FromMimeData(*drop->mimeData());
        if (!rgb) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        m_take(*rgb);
        return true;
    }
    default:
        return false;
    }
}

bool ColourDrop::previewEvent(QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton)
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        SelectionReader::Read(QClipboard::Selection, this, [take = m_take](const QMimeData &data) {
            if (const std::optional<mixer::Rgb> rgb = ColourText::FromText(data.text()))
                take(*rgb);
        });
    return true;
}
