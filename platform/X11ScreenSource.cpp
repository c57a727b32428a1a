// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "X11ScreenSource.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Monitor
{
    QScreen *screen;
    QRect device;
};

// Qt keeps each screen's origin in device pixels and divides only its size by the scale, rounded; so the
// device size is known to a pixel, and the neighbour's origin or the root window's edge settles that pixel.
QList<Monitor> monitors(const QRect &root)
{
    QList<Monitor> found;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        const QRect logical = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        QRect device(logical.topLeft(),
                     QSize(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio))));
        for (const QScreen *other : screens) {
            const QPoint origin = other->geometry().topLeft();
            if (std::abs(origin.x() - (device.right() + 1)) <= 1 && origin.y() < device.bottom() &&
                origin.y() >= device.top())
                device.setRight(origin.x() - 1);
            if (std::abs(origin.y() - (device.bottom() + 1)) <= 1 && origin.x() < device.right() &&
                origin.x() >= device.left())
                device.setBottom(origin.y() - 1);
        }
        found.append({screen, device & root});
    }
    return found;
}

QString grabProblem(std::uint8_t status, const QString &what)
{
    if (status == XCB_GRAB_STATUS_SUCCESS)
        return {};
    return QStringLiteral("Ein anderes Programm hält gerade %1 fest; es wurde keine Farbe aufgenommen.").arg(what);
}

} // namespace

X11ScreenSource::X11ScreenSource(xcb_connection_t *connection, std::uint32_t root)
    : m_connection(connection), m_root(root)
{}

QRect X11ScreenSource::rootArea() const
{
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_root), nullptr));
    return geometry ? QRect(0, 0, geometry->width, geometry->height) : QRect();
}

QList<QRect> X11ScreenSource::Monitors() const
{
    QList<QRect> areas;
    for (const Monitor &monitor : monitors(rootArea()))
        areas.append(monitor.device);
    return areas;
}

QImage X11ScreenSource::Read(const QRect &area) const
{
    const QRect part = area & rootArea();
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    if (part.isEmpty())
        return image;
    const Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, std::int16_t(part.x()), std::int16_t(part.y()),
                      std::uint16_t(part.width()), std::uint16_t(part.height()), ~0U),
        nullptr));
    // Tintora reads true-colour screens of 24 bits in 32-bit pixels, as every X server of today gives them.
    if (!reply || reply->depth != 24 ||
        xcb_get_image_data_length(reply.get()) != part.width() * part.height() * int(sizeof(quint32)))
        return {};
    const auto *pixels = reinterpret_cast<const quint32 *>(xcb_get_image_data(reply.get()));
    const QPoint offset = part.topLeft() - area.topLeft();
    for (int y = 0; y < part.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(offset.y() + y)) + offset.x();
        for (int x = 0; x < part.width(); ++x)
            line[x] = 0xff000000U | pixels[y * part.width() + x];
    }
    QRegion outside(area);
    for (const QRect &monitor : Monitors())
        outside -= monitor;
    QPainter painter(&image);
    for (const QRect &gap : outside)
        painter.fillRect(gap.translated(-area.topLeft()), Qt::gray);
    return image;
}

QPoint X11ScreenSource::Pointer(const QPoint &reported) const
{
    const Reply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
    return pointer ? QPoint(pointer->root_x, pointer->root_y) : reported;
}

void X11ScreenSource::MovePointer(const QPoint &to)
{
    xcb_warp_pointer(m_connection, XCB_NONE, m_root, 0, 0, 0, 0, std::int16_t(to.x()), std::int16_t(to.y()));
    xcb_flush(m_connection);
}

QPoint X11ScreenSource::ToLogical(const QPoint &device) const
{
    for (const Monitor &monitor : monitors(rootArea())) {
        if (!monitor.device.contains(device))
            continue;
        const QPoint origin = monitor.device.topLeft();
        const QPointF scaled = QPointF(device - origin) / monitor.screen->devicePixelRatio();
        return origin + QPoint(int(std::floor(scaled.x())), int(std::floor(scaled.y())));
    }
    return device;
}

// Asks for each grab and gives it back at once: Qt takes the real ones for the picker's window.
QString X11ScreenSource::GrabProblem() const
{
    const Reply<xcb_grab_pointer_reply_t> pointer(
        xcb_grab_pointer_reply(m_connection,
                               xcb_grab_pointer(m_connection, 0, m_root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                                XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                               nullptr));
    if (pointer && pointer->status == XCB_GRAB_STATUS_SUCCESS)
        xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
    const Reply<xcb_grab_keyboard_reply_t> keyboard(xcb_grab_keyboard_reply(
        m_connection,
        xcb_grab_keyboard(m_connection, 0, m_root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr));
    if (keyboard && keyboard->status == XCB_GRAB_STATUS_SUCCESS)
        xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    if (!pointer || !keyboard)
        return QStringLiteral("Der X-Server antwortet nicht; es wurde keine Farbe aufgenommen.");
    const QString problem = grabProblem(pointer->status, QStringLiteral("den Mauszeiger"));
    return problem.isEmpty() ? grabProblem(keyboard->status, QStringLiteral("die Tastatur")) : problem;
}
