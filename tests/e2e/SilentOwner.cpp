// SPDX-FileCopyrightText: 2026 The Tintora developers
// SPDX-License-Identifier: MIT

// A program that takes what another program asks for and never answers, for the end-to-end checks:
//   silentowner selection          owns the primary selection and the clipboard; prints "ready"
//   silentowner drag WINDOW X Y     drags a colour with its code (application/x-color, text) over WINDOW at the
//                                   screen point X, Y: prints "status accepted|refused MS" (the target's answer
//                                   and how long it took), then, on the line "drop" on standard input, drops
//                                   and prints "finished accepted|refused MS"
// Either way it then waits until it is ended, never reading a request for its data.
// Its lines go to standard error, unbuffered.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

xcb_connection_t *connection = nullptr;

xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

void report(const std::string &line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

void sendMessage(xcb_window_t target, xcb_atom_t type, const std::uint32_t (&data)[5])
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = target;
    message.type = type;
    std::memcpy(message.data.data32, data, sizeof data);
    xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

// Waits for the target's client message of this type, passing over everything else (requests for our data
// included); returns whether it accepted and how many milliseconds it took.
std::string awaitMessage(xcb_atom_t type, int acceptedWord)
{
    const auto start = std::chrono::steady_clock::now();
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const bool wanted = (event->response_type & 0x7F) == XCB_CLIENT_MESSAGE &&
                            reinterpret_cast<xcb_client_message_event_t *>(event)->type == type;
        const bool accepted =
            wanted && (reinterpret_cast<xcb_client_message_event_t *>(event)->data.data32[acceptedWord] & 1) != 0;
        std::free(event);
        if (wanted) {
            const auto took =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            return std::string(accepted ? "accepted " : "refused ") + std::to_string(took.count());
        }
    }
    return "lost";
}

int drag(xcb_window_t source, xcb_window_t target, int x, int y)
{
    xcb_set_selection_owner(connection, source, atom("XdndSelection"), XCB_CURRENT_TIME);
    const std::uint32_t enter[5] = {source, 5u << 24, atom("application/x-color"), atom("text/plain;charset=utf-8"),
                                    atom("UTF8_STRING")};
    sendMessage(target, atom("XdndEnter"), enter);
    const std::uint32_t position[5] = {source, 0, std::uint32_t(x) << 16 | std::uint32_t(y), XCB_CURRENT_TIME,
                                       atom("XdndActionCopy")};
    sendMessage(target, atom("XdndPosition"), position);
    report("status " + awaitMessage(atom("XdndStatus"), 1));

    char line[16] = {};
    if (!std::fgets(line, sizeof line, stdin) || std::strncmp(line, "drop", 4) != 0)
        return 1;
    const std::uint32_t drop[5] = {source, 0, XCB_CURRENT_TIME, 0, 0};
    sendMessage(target, atom("XdndDrop"), drop);
    report("finished " + awaitMessage(atom("XdndFinished"), 1));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string role = argc > 1 ? argv[1] : "";
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) || (role != "selection" && !(role == "drag" && argc == 5))) {
        std::fprintf(stderr, "usage: silentowner selection | silentowner drag WINDOW X Y (with an X display)\n");
        return 2;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    if (role == "selection") {
        xcb_set_selection_owner(connection, window, XCB_ATOM_PRIMARY, XCB_CURRENT_TIME);
        xcb_set_selection_owner(connection, window, atom("CLIPBOARD"), XCB_CURRENT_TIME);
        xcb_flush(connection);
        report("ready");
    } else if (drag(window, std::strtoul(argv[2], nullptr, 0), std::atoi(argv[3]), std::atoi(argv[4])) != 0) {
        return 1;
    }
    for (;;)
        pause();
}
