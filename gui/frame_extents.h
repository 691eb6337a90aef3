#pragma once

#include <QMargins>

#include <chrono>
#include <optional>

class QWindow;

namespace tariff {

// The frame the window manager will put around a created but not yet mapped
// window, asked for with _NET_REQUEST_FRAME_EXTENTS so that the window can be
// sized right before it first shows. Nothing when the display is not X11, the
// window manager does not offer the request, or gives no answer in time.
// Waits on the X connection for the answer, up to timeout.
std::optional<QMargins> requestFrameExtents(const QWindow* window,
                                            std::chrono::milliseconds timeout);

} // namespace tariff
