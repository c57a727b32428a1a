// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "SelectionReader.h"

#include <QAbstractNativeEventFilter>
#include <QColor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/xcb.h>

namespace SelectionReader {

namespace {

// Nothing that names a colour is longer; an owner that sends more (or sends it in parts) is not read.
constexpr std::uint32_t kMostWords = 64;

const char *const kColourFormat = "application/x-color";
// The names under which programs hand over text, most precise first.
constexpr std::array<const char *, 3> kTextFormats = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING"};

// The X server answers at once; only the owner of a selection may keep us waiting.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

// One reading over a connection of its own to the X server, so that the owner's answer arrives as an event of
// that connection while Qt's goes on serving the windows. It asks for each format in turn until the owner
// gives one, and deletes itself when done or out of patience.
class XSelectionRequest : public QObject
{
public:
    XSelectionRequest(const char *selection, xcb_timestamp_t time, const QList<const char *> &formats, QObject *context,
                      Receiver receive)
        : QObject(context), m_time(time), m_receive(std::move(receive))
    {
        QTimer::singleShot(kPatience, this, &XSelectionRequest::finish);
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            finish();
            return;
        }
        m_selection = internAtom(m_connection, selection);
        m_destination = internAtom(m_connection, "TINTORA_SELECTION");
        for (const char *format : formats)
            m_formats.append({internAtom(m_connection, format), format == kColourFormat});
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);

        auto *notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &XSelectionRequest::readEvents);
        askNext();
    }

    ~XSelectionRequest() override { xcb_disconnect(m_connection); }

    // Waits for the owner's answer for at most `glance`, without the event loop; true when the reading is done.
    bool awaitAnswer(std::chrono::milliseconds glance)
    {
        const auto deadline = std::chrono::steady_clock::now() + glance;
        while (!m_done) {
            readEvents();
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (m_done || left.count() <= 0)
                break;
            pollfd socket{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&socket, 1, int(left.count()));
        }
        return m_done;
    }
    XSelectionRequest(const XSelectionRequest &) = delete;
    XSelectionRequest &operator=(const XSelectionRequest &) = delete;

private:
    struct Format
    {
        xcb_atom_t atom;
        bool colour;
    };

    void askNext()
    {
        if (m_formats.isEmpty()) {
            finish();
            return;
        }
        xcb_convert_selection(m_connection, m_window, m_selection, m_formats.constFirst().atom, m_destination, m_time);
        xcb_flush(m_connection);
    }

    void readEvents()
    {
        while (!m_done) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
            if (!event)
                break;
            const bool answer = (event->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
            const xcb_atom_t property =
                answer ? reinterpret_cast<xcb_selection_notify_event_t *>(event)->property : xcb_atom_t(XCB_ATOM_NONE);
            std::free(event);
            if (answer)
                takeAnswer(property);
        }
        if (xcb_connection_has_error(m_connection))
            finish();
    }

    // The owner's answer lies in a property of our window; none means it had nothing of that format. Some
    // owners send their text whatever is asked for, so a colour must come as one.
    void takeAnswer(xcb_atom_t property)
    {
        const Format asked = m_formats.takeFirst();
        xcb_atom_t type = XCB_ATOM_NONE;
        const QByteArray value = takeProperty(property, type);
        QMimeData data;
        if (asked.colour) {
            // Red, green, blue and alpha, 16 bits each.
            std::array<quint16, 4> rgba{};
            if (type == asked.atom && value.size() == sizeof rgba) {
                std::memcpy(rgba.data(), value.constData(), sizeof rgba);
                data.setColorData(QColor::fromRgba64(rgba[0], rgba[1], rgba[2], rgba[3]));
            }
        } else if (!value.isEmpty()) {
            data.setText(QString::fromUtf8(value));
        }
        if (data.formats().isEmpty()) {
            askNext();
            return;
        }
        finish();
        m_receive(data);
    }

    // Empty when there is none, or more than names a colour.
    QByteArray takeProperty(xcb_atom_t property, xcb_atom_t &type)
    {
        if (property == XCB_ATOM_NONE)
            return {};
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, 1, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMostWords);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        if (!reply)
            return {};
        QByteArray value;
        type = reply->type;
        if (reply->bytes_after == 0)
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               qsizetype(xcb_get_property_value_length(reply)) * (reply->format / 8));
        std::free(reply);
        return value;
    }

    void finish()
    {
        m_done = true;
        deleteLater();
    }

    xcb_timestamp_t m_time;
    Receiver m_receive;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_destination = XCB_ATOM_NONE;
    QList<Format> m_formats;
    bool m_done = false;
};

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A drag source hands over its data for the time stamp of its latest XdndPosition message: the one Qt has
// just turned into the drag's enter or move event.
class XdndWatch : public QAbstractNativeEventFilter
{
public:
    XdndWatch()
    {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr)
            m_position = internAtom(connection, "XdndPosition");
    }

    xcb_timestamp_t latestPosition() const { return m_latestPosition; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if (eventType != "xcb_generic_event_t" || (event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *clientMessage = static_cast<const xcb_client_message_event_t *>(message);
        if (m_position != XCB_ATOM_NONE && clientMessage->type == m_position)
            m_latestPosition = clientMessage->data.data32[3];
        return false;
    }

private:
    xcb_atom_t m_position = XCB_ATOM_NONE;
    xcb_timestamp_t m_latestPosition = XCB_CURRENT_TIME;
};

XdndWatch *xdnd = nullptr;

QList<const char *> formats(bool colour)
{
    QList<const char *> wanted;
    if (colour)
        wanted.append(kColourFormat);
    for (const char *text : kTextFormats)
        wanted.append(text);
    return wanted;
}

} // namespace

void Read(QClipboard::Mode mode, QObject *context, const Receiver &receive)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return;
    const bool ownedHere = mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection();
    if (onX11() && !ownedHere) {
        new XSelectionRequest(mode == QClipboard::Clipboard ? "CLIPBOARD" : "PRIMARY", XCB_CURRENT_TIME, formats(true),
                              context, receive);
        return;
    }
    if (const QMimeData *data = clipboard->mimeData(mode))
        receive(*data);
}

void WatchDrags()
{
    if (onX11() && !xdnd) {
        xdnd = new XdndWatch;
        qGuiApp->installNativeEventFilter(xdnd);
    }
}

QObject *ReadDrag(const QDropEvent &entering, QObject *context, const Receiver &receive)
{
    const QMimeData &offered = *entering.mimeData();
    if (!xdnd || entering.source()) {
        receive(offered);
        return nullptr;
    }
    auto *reading =
        new XSelectionRequest("XdndSelection", xdnd->latestPosition(), formats(offered.hasColor()), context, receive);
    return reading->awaitAnswer(kDragGlance) ? nullptr : reading;
}

} // namespace SelectionReader
