// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QScrollBar>

// A horizontal scroll bar whose keys step as on the original platform: Right, Down and Page Down increase,
// Left, Up and Page Up decrease, Home and End go to the ends.
class TScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit TScrollBar(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // With the keyboard focus, a frame in the highlight colour around the whole bar shows where the
    // arrow keys go (the style draws none on a scroll bar).
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
