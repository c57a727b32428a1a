// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ScreenSource.h"

#include <cstdint>

struct xcb_connection_t;

// The X server's screen, read and steered through Qt's own connection to it, in the server's coordinates.
class X11ScreenSource : public ScreenSource
{
public:
    X11ScreenSource(xcb_connection_t *connection, std::uint32_t root);

    QList<QRect> Monitors() const override;
    QImage Read(const QRect &area) const override;
    QPoint Pointer(const QPoint &reported) const override;
    void MovePointer(const QPoint &to) override;
    QPoint ToLogical(const QPoint &device) const override;
    QString GrabProblem() const override;

private:
    QRect rootArea() const;

    xcb_connection_t *m_connection;
    std::uint32_t m_root;
};
