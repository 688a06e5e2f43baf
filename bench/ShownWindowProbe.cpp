/*
 * Finds the moment a process's window shows its own content on an X display. The constructor asks
 * for map events on the root window and saves a picture of the screen; waitUntilShown takes the
 * process's window from those events, then compares sampled pixels with the picture until one
 * differs. The probe must therefore exist before the program is started, and what lies below the
 * window must not change meanwhile.
 */
#include "ShownWindowProbe.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>

namespace {

// The next event, or null once timeoutMs have passed; the caller frees it.
xcb_generic_event_t *nextEvent(xcb_connection_t *connection, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // The queue is looked at before sleeping: xcb may already have read an event from the
        // socket while fetching a reply, and poll would not wake for it.
        if (xcb_generic_event_t *event = xcb_poll_for_event(connection))
            return event;
        if (deadline.hasExpired() || xcb_connection_has_error(connection))
            return nullptr;
        pollfd descriptor { xcb_get_file_descriptor(connection), POLLIN, 0 };
        ::poll(&descriptor, 1, int(deadline.remainingTime()));
    }
}

} // namespace

ShownWindowProbe::ShownWindowProbe(const QByteArray &display)
    : m_display(display)
    , m_connection(m_display.connection())
{
    // m_screenWidth stays 0, so isReady() is false.
    if (!m_connection)
        return;
    // Maps of top-level windows.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_display.root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);

    // The screen before any window of the benchmark: what a window shows until its program paints.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    xcb_get_image_reply_t *image = xcb_get_image_reply(m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_display.root(), 0, 0,
            screen->width_in_pixels, screen->height_in_pixels, ~0u),
        nullptr);
    const auto release = qScopeGuard([image] { std::free(image); });
    const size_t pixels = size_t(screen->width_in_pixels) * screen->height_in_pixels;
    // The picture is kept only when it holds four bytes per pixel, 5,242,880 bytes for 1280 x
    // 1024; otherwise the width stays 0 and the probe is not ready.
    if (image && size_t(xcb_get_image_data_length(image)) >= pixels * sizeof(std::uint32_t)) {
        m_screen.resize(pixels);
        std::memcpy(m_screen.data(), xcb_get_image_data(image), pixels * sizeof(std::uint32_t));
        m_screenWidth = screen->width_in_pixels;
    }
}

std::uint32_t ShownWindowProbe::pixel(std::uint32_t window, int x, int y) const
{
    xcb_get_image_reply_t *reply = xcb_get_image_reply(m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x), int16_t(y), 1, 1, ~0u),
        nullptr);
    const auto release = qScopeGuard([reply] { std::free(reply); });
    std::uint32_t value = 0;
    if (reply && xcb_get_image_data_length(reply) >= int(sizeof value))
        std::memcpy(&value, xcb_get_image_data(reply), sizeof value);
    // The colour alone: the byte above it is padding, or alpha on a deeper visual.
    return value & 0xffffffu;
}

bool ShownWindowProbe::isPainted(std::uint32_t window) const
{
    xcb_get_geometry_reply_t *geometry
        = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    // The geometry's own position is relative to the parent, which may be a window manager's
    // frame, so the place on the screen is asked for separately.
    xcb_translate_coordinates_reply_t *origin = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_display.root(), 0, 0), nullptr);
    const auto release = qScopeGuard([geometry, origin] {
        std::free(geometry);
        std::free(origin);
    });
    if (!geometry || !origin || m_screenWidth == 0)
        return false;
    const int screenHeight = int(m_screen.size()) / m_screenWidth;
    // Points spread over the window, so that a line of text, a frame or a colour that happens to
    // match the screen's below does not hide the paint.
    for (int row = 1; row <= 4; ++row) {
        for (int column = 1; column <= 4; ++column) {
            // Fifths keep the points off the edges: a width of 800 gives 160, 320, 480 and 640.
            const int x = geometry->width * column / 5;
            const int y = geometry->height * row / 5;
            const int screenX = origin->dst_x + x;
            const int screenY = origin->dst_y + y;
            // The saved picture has no colour for a point off the screen.
            if (screenX < 0 || screenY < 0 || screenX >= m_screenWidth || screenY >= screenHeight)
                continue;
            if (pixel(window, x, y)
                != (m_screen[size_t(screenY) * size_t(m_screenWidth) + size_t(screenX)] & 0xffffffu))
                return true;
        }
    }
    return false;
}

std::uint32_t ShownWindowProbe::waitUntilShown(qint64 processId, int timeoutMs)
{
    if (!m_connection)
        return 0;
    const QDeadlineTimer deadline(timeoutMs);
    std::uint32_t mapped = 0;
    while (!mapped && !deadline.hasExpired()) {
        xcb_generic_event_t *event = nextEvent(m_connection, int(deadline.remainingTime()));
        if (!event)
            return 0;
        // The top bit marks an event sent by another client, so 0x93 and 0x13 both count as a map.
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            // Menus and tooltips bypass the window manager and are passed over, as are maps left
            // in the queue by an earlier process.
            if (!map->override_redirect && m_display.processOf(map->window) == processId)
                mapped = map->window;
        }
        std::free(event);
    }
    // Painting shares the deadline with mapping, so the whole call stays near timeoutMs.
    while (mapped && !deadline.hasExpired()) {
        if (isPainted(mapped))
            return mapped;
        // The pause bounds how late the paint is noticed, without flooding the server with image
        // requests.
        QThread::usleep(500);
    }
    return 0;
}
