// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "ScreenSource.h"

#include "WindowSystem.h"
#include "X11ScreenSource.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

std::unique_ptr<ScreenSource> ScreenSource::ForThisSession()
{
    if (WindowSystem::ScreenAccessHere() != WindowSystem::ScreenAccess::X11)
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    return std::make_unique<X11ScreenSource>(connection,
                                             xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root);
}

QRect ScreenSource::MonitorAt(const QPoint &point) const
{
    for (const QRect &monitor : Monitors())
        if (monitor.contains(point))
            return monitor;
    return {};
}
