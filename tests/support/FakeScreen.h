// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ScreenSource.h"

#include <QColor>

// A screen painted by a formula, each pixel's colour telling where it is, on monitors the test lays out. The
// pointer is where Qt's events put it, device and logical pixels are one, and a grab that another program
// holds can be pretended.
class FakeScreen : public ScreenSource
{
public:
    explicit FakeScreen(QList<QRect> monitors = {QRect(0, 0, 1280, 1024)}) : m_monitors(std::move(monitors)) {}

    static QColor PixelAt(const QPoint &at) { return QColor(at.x() % 256, at.y() % 256, 77); }

    QList<QRect> Monitors() const override { return m_monitors; }
    QImage Read(const QRect &area) const override
    {
        QImage image(area.size(), QImage::Format_RGB32);
        image.fill(Qt::gray);
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                if (const QPoint at = area.topLeft() + QPoint(x, y); !MonitorAt(at).isEmpty())
                    image.setPixelColor(x, y, PixelAt(at));
        return image;
    }
    QPoint Pointer(const QPoint &reported) const override { return reported; }
    void MovePointer(const QPoint &to) override { moves.append(to); }
    QPoint ToLogical(const QPoint &device) const override { return device; }
    QString GrabProblem() const override { return grabProblem; }

    // Where MovePointer() sent the pointer, in order.
    QList<QPoint> moves;
    QString grabProblem;

private:
    QList<QRect> m_monitors;
};
