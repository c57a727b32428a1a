// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "GimpPalette.h"

#include <QListWidget>

// Colours as a grid of swatches, each reached by the arrow keys and the mouse. A click or Return chooses one,
// Delete removes it, F2 names it (where names are allowed); a swatch dragged out carries the colour as a drag
// from the preview does, a colour dropped in is offered at the place it fell, and a swatch dragged within the
// grid asks to be moved. The grid changes nothing itself: its owner changes the list and shows it again.
class SwatchGrid : public QListWidget
{
    Q_OBJECT

public:
    explicit SwatchGrid(QWidget *parent = nullptr);

    void SetSwatches(const QList<Swatch> &swatches);
    std::optional<mixer::Rgb> SelectedColour() const;
    // "#FA96C8 hotpink", what a screen reader speaks for the swatch.
    static QString SpokenText(const Swatch &swatch);

Q_SIGNALS:
    void chosen(mixer::Rgb rgb);
    void removeRequested(int row);
    void renameRequested(int row);
    void moveRequested(int from, int to);
    void dropped(mixer::Rgb rgb, int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    mixer::Rgb colourAt(int row) const;
    int rowAt(const QPoint &position) const;

    QList<Swatch> m_swatches;
};
