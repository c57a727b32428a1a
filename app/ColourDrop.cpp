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

constexpr QLatin1String kColourFormat("application/x-color");
constexpr QLatin1String kTextFormat("text/plain");

} // namespace

ColourDrop::ColourDrop(QWidget *window, QWidget *preview, ColourSink take)
    : QObject(window), m_window(window), m_preview(preview), m_take(std::move(take))
{
    SelectionReader::WatchDrags();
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

// The formats decide whether the drag is read at all: text anywhere on the window, a colour on its edits too.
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
        if (!takesDrag(watched, *move->mimeData())) {
            if (watched != m_window)
                return false;
            move->ignore();
            return true;
        }
        if (event->type() == QEvent::DragEnter)
            readOffer(*move);
        if (m_offer || m_reading) {
            move->setDropAction(Qt::CopyAction);
            move->accept();
        } else {
            move->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!takesDrag(watched, *drop->mimeData()))
            return false;
        const std::optional<mixer::Rgb> rgb = m_offer;
        const bool mapped = m_offerMapped;
        forgetOffer();
        if (!rgb) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        m_take(*rgb);
        if (mapped)
            Q_EMIT mappedIntoSrgb();
        return true;
    }
    default:
        return false;
    }
}

void ColourDrop::readOffer(const QDropEvent &entering)
{
    forgetOffer();
    m_reading = SelectionReader::ReadDrag(
        entering, this, [this](const QMimeData &data) { m_offer = ColourText::FromMimeData(data, &m_offerMapped); });
}

void ColourDrop::forgetOffer()
{
    delete m_reading;
    m_offer.reset();
    m_offerMapped = false;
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
