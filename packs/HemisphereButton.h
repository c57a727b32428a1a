// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

// A round grey push button, 25 x 25, shaded as a hemisphere lit from the upper left inside a lowered ring.
// Only the face inside the ring reacts; the corners outside the circle show the window behind. It takes no
// keyboard focus and does not stay down.
class THemisphereButton : public QWidget
{
    Q_OBJECT

public:
    explicit THemisphereButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // The face as painted now, released or pressed: rendered at the device pixel ratio of the screen the
    // button is on, so it stays crisp when scaled (its size is 25 x 25 times that ratio).
    QImage face(bool pressed) const;

public Q_SLOTS:
    // What a completed left click on the face runs, for the keyboard and for assistive technology: the face
    // is drawn pressed while the clicked signal's receivers run.
    void click();

Q_SIGNALS:
    // The left button was pressed and released on the face. The button stays drawn pressed until every
    // receiver has returned or raised an error.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    static bool onFace(const QPointF &position);
    void setPointerOnFace(bool value);

    void renderFaces(qreal devicePixelRatio) const;

    mutable QImage m_releasedFace;
    mutable QImage m_pressedFace;
    bool m_leftDown = false;
    bool m_pointerOnFace = false;
};
