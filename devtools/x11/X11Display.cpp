/*
 * Talks to the X server over one xcb connection, held from constructor to destructor. Each query
 * sends its request and blocks for the reply, which has to be released with free(). A null reply,
 * as when a window has vanished meanwhile, counts as no answer rather than as a failure. atom()
 * and title() expect an open connection; the other queries and requestClose() check for it first.
 */
#include "X11Display.h"

#include <QScopeGuard>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

X11Display::X11Display(const QByteArray &display)
{
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    // xcb_connect() returns an object even on failure, and that too must be released; m_connection
    // then stays null, which isConnected() reports.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    // This is the root of the first screen; a screen number in the display name is not used.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

X11Display::~X11Display()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

std::uint32_t X11Display::atom(const char *name) const
{
    // The 0 makes the server create the atom if the name is new to it.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const auto release = qScopeGuard([reply] { std::free(reply); });
    return reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
}

QString X11Display::title(std::uint32_t window) const
{
    // The length counts 32-bit units, so at most 4096 bytes of a title are read.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection,
        xcb_get_property(m_connection, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024),
        nullptr);
    const auto release = qScopeGuard([reply] { std::free(reply); });
    if (!reply || xcb_get_property_value_length(reply) <= 0)
        return QString();
    return QString::fromUtf8(
        static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
}

qint64 X11Display::processOf(std::uint32_t window) const
{
    if (!m_connection)
        return 0;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection,
        xcb_get_property(m_connection, 0, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1), nullptr);
    const auto release = qScopeGuard([reply] { std::free(reply); });
    // A property that is missing or of another type comes back with an empty value.
    if (!reply || xcb_get_property_value_length(reply) < 4)
        return 0;
    return *static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
}

QStringList X11Display::windowTitles() const
{
    QStringList titles;
    if (!m_connection)
        return titles;
    xcb_query_tree_reply_t *tree
        = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
    const auto release = qScopeGuard([tree] { std::free(tree); });
    if (!tree)
        return titles;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, children[i]), nullptr);
        // The window may have gone since the tree was read, which leaves attributes null.
        const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (shown) {
            const QString text = title(children[i]);
            if (!text.isEmpty())
                titles.append(text);
        }
    }
    return titles;
}

void X11Display::requestClose(std::uint32_t window) const
{
    if (!m_connection)
        return;
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    // No reply is awaited here, so without the flush the event could stay in xcb's output buffer.
    xcb_flush(m_connection);
}
