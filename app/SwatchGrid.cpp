// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#include "SwatchGrid.h"

#include "ColourText.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

SwatchGrid::SwatchGrid(QWidget *parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Snap);
    setIconSize(QSize(32, 32));
    setGridSize(QSize(40, 40));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setAcceptDrops(true);
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { Q_EMIT chosen(colourAt(row(item))); });
}

void SwatchGrid::SetSwatches(const QList<Swatch> &swatches)
{
    const int current = currentRow();
    m_swatches = swatches;
    clear();
    // A colour as the decoration: the view paints it as a square of the icon size, no pixmap made for it.
    for (const Swatch &swatch : swatches) {
        auto *item = new QListWidgetItem;
        item->setData(Qt::DecorationRole, ColourText::ToColor(swatch.rgb));
        item->setToolTip(SpokenText(swatch));
        item->setData(Qt::AccessibleTextRole, SpokenText(swatch));
        addItem(item);
    }
    if (count() > 0)
        setCurrentRow(std::clamp(current, 0, count() - 1), QItemSelectionModel::NoUpdate);
}

std::optional<mixer::Rgb> SwatchGrid::SelectedColour() const
{
    const QList<QListWidgetItem *> items = selectedItems();
    if (items.isEmpty())
        return std::nullopt;
    return colourAt(row(items.first()));
}

QString SwatchGrid::SpokenText(const Swatch &swatch)
{
    const QString code = ColourText::Code(swatch.rgb);
    return swatch.name.isEmpty() ? code : code + QLatin1Char(' ') + swatch.name;
}

void SwatchGrid::keyPressEvent(QKeyEvent *event)
{
    const int row = currentRow();
    if (row >= 0 && event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Q_EMIT chosen(colourAt(row));
            return;
        case Qt::Key_Delete:
            Q_EMIT removeRequested(row);
            return;
        case Qt::Key_F2:
            Q_EMIT renameRequested(row);
            return;
        default:
            break;
        }
    }
    QListWidget::keyPressEvent(event);
}

QMimeData *SwatchGrid::mimeData(const QList<QListWidgetItem *> &items) const
{
    if (items.isEmpty())
        return nullptr;
    return ColourText::NewMimeData(colourAt(row(items.first())));
}

QStringList SwatchGrid::mimeTypes() const
{
    return {QStringLiteral("application/x-color"), QStringLiteral("text/plain")};
}

void SwatchGrid::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() == this || ColourText::FromMimeData(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void SwatchGrid::dragMoveEvent(QDragMoveEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

// A move within the grid is a copy as far as the drag goes (the view must not remove the row itself), and the
// owner hears of it only once the drag is over: it rebuilds the grid.
void SwatchGrid::dropEvent(QDropEvent *event)
{
    const int to = rowAt(event->position().toPoint());
    const std::optional<mixer::Rgb> rgb =
        event->source() == this ? std::nullopt : ColourText::FromMimeData(*event->mimeData());
    if (event->source() != this && !rgb) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const int from = currentRow();
    QMetaObject::invokeMethod(
        this,
        [this, rgb, from, to] {
            if (rgb)
                Q_EMIT dropped(*rgb, to);
            else if (from >= 0 && from != to)
                Q_EMIT moveRequested(from, std::min(to, count() - 1));
        },
        Qt::QueuedConnection);
}

mixer::Rgb SwatchGrid::colourAt(int row) const
{
    return m_swatches.value(row).rgb;
}

// The swatch under the point, or the end of the grid.
int SwatchGrid::rowAt(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    return index.isValid() ? index.row() : count();
}
