// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

#include "SelectionReader.h"

#include <QColor>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace SelectionReader {

namespace {

// Nothing that names a colour is longer; an owner that sends more (or sends it in parts) is not read.
constexpr std::uint32_t kMostWords = 64;

enum Atom { Clipboard, Targets, Utf8String, ColourFormat, Incr, Destination, AtomCount };
constexpr std::array<const char *, AtomCount> kAtomNames = {"CLIPBOARD",           "TARGETS", "UTF8_STRING",
                                                            "application/x-color", "INCR",    "TINTORA_SELECTION"};

// One reading over a connection of its own to the X server, so that the owner's answer arrives as an event
// of that connection while Qt's goes on serving the windows. It asks which formats the owner offers, then
// for a colour or text, and deletes itself when done or out of patience.
class XSelectionRequest : public QObject
{
public:
    XSelectionRequest(QClipboard::Mode mode, QObject *context, Receiver receive)
        : QObject(context), m_receive(std::move(receive))
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            finish();
            return;
        }
        internAtoms();
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        m_selection = mode == QClipboard::Clipboard ? m_atoms[Clipboard] : xcb_atom_t(XCB_ATOM_PRIMARY);

        auto *notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &XSelectionRequest::readEvents);
        QTimer::singleShot(kPatience, this, &XSelectionRequest::finish);
        ask(m_atoms[Targets]);
    }

    ~XSelectionRequest() override { xcb_disconnect(m_connection); }
    XSelectionRequest(const XSelectionRequest &) = delete;
    XSelectionRequest &operator=(const XSelectionRequest &) = delete;

private:
    void internAtoms()
    {
        std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
        for (int i = 0; i < AtomCount; ++i)
            cookies[i] = xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
        for (int i = 0; i < AtomCount; ++i) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection, cookies[i], nullptr);
            m_atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
        }
    }

    void ask(xcb_atom_t target)
    {
        m_asked = target;
        xcb_convert_selection(m_connection, m_window, m_selection, target, m_atoms[Destination], XCB_CURRENT_TIME);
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

    void takeAnswer(xcb_atom_t property)
    {
        const QByteArray value = takeProperty(property);
        if (m_asked == m_atoms[Targets]) {
            ask(chosenFormat(value));
            return;
        }
        if (!value.isEmpty())
            deliver(value);
        finish();
    }

    // The owner's answer lies in a property of our window; empty when it had nothing of the format asked for,
    // or more than names a colour.
    QByteArray takeProperty(xcb_atom_t property)
    {
        if (property == XCB_ATOM_NONE)
            return {};
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, 1, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMostWords);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
        if (!reply)
            return {};
        QByteArray value;
        if (reply->bytes_after == 0 && reply->type != m_atoms[Incr])
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply) * (reply->format / 8));
        std::free(reply);
        return value;
    }

    // A colour if the owner offers one, else its text; an owner that does not list its formats is asked for
    // text all the same.
    xcb_atom_t chosenFormat(const QByteArray &targets) const
    {
        const auto count = std::size_t(targets.size()) / sizeof(xcb_atom_t);
        for (std::size_t i = 0; i < count; ++i) {
            xcb_atom_t offered = XCB_ATOM_NONE;
            std::memcpy(&offered, targets.constData() + i * sizeof offered, sizeof offered);
            if (offered == m_atoms[ColourFormat])
                return offered;
        }
        return m_atoms[Utf8String];
    }

    void finish()
    {
        m_done = true;
        deleteLater();
    }

    void deliver(const QByteArray &value)
    {
        QMimeData data;
        if (m_asked == m_atoms[ColourFormat]) {
            // Red, green, blue and alpha, 16 bits each.
            if (value.size() != 8)
                return;
            std::array<quint16, 4> rgba{};
            std::memcpy(rgba.data(), value.constData(), sizeof rgba);
            data.setColorData(QColor::fromRgba64(rgba[0], rgba[1], rgba[2], rgba[3]));
        } else {
            data.setText(QString::fromUtf8(value));
        }
        m_receive(data);
    }

    Receiver m_receive;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_asked = XCB_ATOM_NONE;
    bool m_done = false;
    std::array<xcb_atom_t, AtomCount> m_atoms{};
};

bool ownedHere(const QClipboard &clipboard, QClipboard::Mode mode)
{
    return mode == QClipboard::Clipboard ? clipboard.ownsClipboard() : clipboard.ownsSelection();
}

} // namespace

void Read(QClipboard::Mode mode, QObject *context, const Receiver &receive)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return;
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !ownedHere(*clipboard, mode)) {
        new XSelectionRequest(mode, context, receive);
        return;
    }
    if (const QMimeData *data = clipboard->mimeData(mode))
        receive(*data);
}

} // namespace SelectionReader
