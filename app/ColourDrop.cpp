// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ColourDrop.h"

#include "ColourText.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

ColourDrop::ColourDrop(QWidget *window, QWidget *preview, ColourSink take)
    : QObject(window), m_window(window), m_preview(preview), m_take(std::move(take))
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    preview->installEventFilter(this);
}

bool ColourDrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window)
        return windowEvent(event);
    if (watched == m_preview)
        return previewEvent(event);
    return false;
}

bool ColourDrop::windowEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
        m_offered = ColourText::FromMimeData(*static_cast<QDragEnterEvent *>(event)->mimeData());
        [[fallthrough]];
    case QEvent::DragMove: {
        auto *move = static_cast<QDragMoveEvent *>(event);
        if (m_offered) {
            move->setDropAction(Qt::CopyAction);
            move->accept();
        } else {
            move->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        m_offered.reset();
        return false;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        std::optional<mixer::Rgb> rgb = std::exchange(m_offered, std::nullopt);
        if (!rgb)
            rgb = ColourText::FromMimeData(*drop->mimeData());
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
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->type() == QEvent::MouseButtonPress && clipboard->supportsSelection()) {
        if (const std::optional<mixer::Rgb> rgb = ColourText::FromText(clipboard->text(QClipboard::Selection)))
            m_take(*rgb);
    }
    return true;
}
