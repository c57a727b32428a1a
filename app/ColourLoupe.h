// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "mixer.h"

#include <QImage>
#include <QWidget>
#include <optional>

class ScreenSource;

// The loupe beside the pointer: the screen's pixels round it, magnified without smoothing, with the code of
// the one under the pointer and where that pixel is. It holds the pointer and the keyboard while the pick
// runs, so nothing reaches the windows below. A left click, Enter or Space takes the colour; Escape or the
// right button cancels; the arrow keys move the pointer by one device pixel; the wheel, + and - change the
// magnification.
class ColourLoupe : public QWidget
{
    Q_OBJECT

public:
    explicit ColourLoupe(ScreenSource &source);
    ~ColourLoupe() override;

    // `pointer` is where Qt last saw the pointer, in logical coordinates.
    void Begin(const QPoint &pointer);
    std::optional<mixer::Rgb> ColourUnderPointer() const;
    // In device pixels.
    QPoint Pointer() const { return m_pointer; }
    // How many times each screen pixel is enlarged.
    int Zoom() const;

Q_SIGNALS:
    // Why the pick could not run (another program holds the pointer or the keyboard), just before done().
    void refused(const QString &problem);
    void done(std::optional<mixer::Rgb> rgb);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void grabInput();
    void follow(const QPoint &pointer);
    void step(const QPoint &by);
    void zoomBy(int levels);
    void placeBeside(const QPoint &pointer);
    void decide(bool take);
    void endWhenButtonsUp(Qt::MouseButtons held);
    int span() const;

    ScreenSource &m_source;
    bool m_grabbed = false;
    bool m_ended = false;
    int m_grabTries = 0;
    int m_zoomLevel;
    QPoint m_pointer;
    QImage m_pixels;
    std::optional<bool> m_take;
};
