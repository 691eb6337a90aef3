#include "app/compare/stored_placement.h"

#include "app/compare/window_settings.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdint>

namespace tariff {

StoredPlacement::StoredPlacement(QWidget* window, WindowSettings& settings, QSize designedSize)
    : m_window(window), m_settings(settings), m_placement(window) {
    window->resize(designedSize);
    window->installEventFilter(this);
}

void StoredPlacement::restore() {
    m_restored = true;
    if (const std::optional<QRect> stored = m_settings.normalRect()) {
        // QRect's right() is one short of the edge; the edge, like the
        // width, needs more bits than an int.
        const std::int64_t right = std::int64_t{stored->right()} + 1;
        const std::int64_t bottom = std::int64_t{stored->bottom()} + 1;
        m_placement.placeOuter(
            keptOnScreen(m_window, stored->left(), stored->top(), right, bottom));
    }
    if (m_settings.maximized())
        m_placement.setShowState(ShowState::maximized); // before mapping: it opens maximized
}

void StoredPlacement::save() {
    const PlacementRecord record = m_placement.record();
    m_settings.setPlacement(record.normalRect, record.showState == ShowState::maximized);
}

bool StoredPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        // Placed when first shown, before the window's own showEvent, when
        // its native window exists and the window manager can be asked for
        // the frame.
        if (event->type() == QEvent::Show && !event->spontaneous() && !m_restored) {
            restore();
            if (QWindow* handle = m_window->windowHandle())
                handle->installEventFilter(this); // for its Expose
        }
        m_placement.handleEvent(watched, event);
    } else if (watched == m_window->windowHandle()) {
        m_placement.handleEvent(watched, event);
    }
    return false;
}

} // namespace tariff
