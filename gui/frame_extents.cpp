#include "gui/frame_extents.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace tariff {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;
using EventPtr = std::unique_ptr<xcb_generic_event_t, FreeReply>;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using ConnectionPtr = std::unique_ptr<xcb_connection_t, Disconnect>;

// Requests are sent first and their replies collected after: one round trip
// to the X server instead of one per question.
xcb_intern_atom_cookie_t askAtom(xcb_connection_t* connection, std::string_view name) {
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
}

xcb_atom_t atomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a property, empty when it is missing.
std::vector<std::uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type, std::uint32_t maxCount) {
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, maxCount), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4;
    return std::vector<std::uint32_t>(values, values + count);
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_query_tree_cookie_t cookie) {
    const ReplyPtr<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(connection, cookie, nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

} // namespace

std::optional<QMargins> requestFrameExtents(const QWindow* window,
                                            std::chrono::milliseconds timeout) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The answer is in device pixels; leave a scaled window to the frame
    // that Qt measures once it is mapped.
    if (x11 == nullptr || window == nullptr || window->handle() == nullptr ||
        window->devicePixelRatio() != 1)
        return std::nullopt;
    // A connection of our own: the answer's event is selected and read on it,
    // while Qt's connection keeps its events to itself.
    const ConnectionPtr own(xcb_connect(nullptr, nullptr));
    xcb_connection_t* connection = own.get();
    if (xcb_connection_has_error(connection) != 0)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const std::uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, id, XCB_CW_EVENT_MASK, &propertyChanges);
    const xcb_query_tree_cookie_t tree = xcb_query_tree(connection, id);
    const xcb_intern_atom_cookie_t requestName = askAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t extentsName = askAtom(connection, "_NET_FRAME_EXTENTS");
    const xcb_intern_atom_cookie_t supportedName = askAtom(connection, "_NET_SUPPORTED");
    // No such window here: another display than Qt's.
    const xcb_window_t root = rootOf(connection, tree);
    const xcb_atom_t request = atomOf(connection, requestName);
    const xcb_atom_t extents = atomOf(connection, extentsName);
    const xcb_atom_t supported = atomOf(connection, supportedName);
    if (root == XCB_WINDOW_NONE || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE)
        return std::nullopt;
    // A window manager that does not list the request would never answer.
    const std::vector<std::uint32_t> offered =
        cardinals(connection, root, supported, XCB_ATOM_ATOM, 4096);
    if (std::find(offered.begin(), offered.end(), request) == offered.end())
        return std::nullopt;

    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    // The answer is the property set on the window: wait for the connection
    // to bring its change, up to the deadline.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (const EventPtr event{xcb_poll_for_event(connection)}) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (change->window != id || change->atom != extents)
                continue;
            const std::vector<std::uint32_t> values =
                cardinals(connection, id, extents, XCB_ATOM_CARDINAL, 4);
            if (values.size() == 4) // left, right, top, bottom
                return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]),
                                static_cast<int>(values[1]), static_cast<int>(values[3]));
        }
        if (xcb_connection_has_error(connection) != 0)
            return std::nullopt;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        if (::poll(&readable, 1, static_cast<int>(left.count())) < 0 && errno != EINTR)
            return std::nullopt;
    }
}

} // namespace tariff
