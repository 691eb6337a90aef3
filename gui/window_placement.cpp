#include "gui/window_placement.h"

#include "core/settings/screen_fit.h"
#include "gui/frame_extents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>

namespace tariff {

namespace {

bool isNormalState(const QWidget* window) {
    return !(window->windowState() &
             (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Asked of the native window each time: QWidget keeps its own copy of the
// frame, which can stay at "none" when it was asked before the window
// manager framed the window.
QMargins frameMargins(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

QRect outerGeometry(const QWidget* window) {
    return window->geometry().marginsAdded(frameMargins(window));
}

// On the screen: framed by the window manager, if there is one. The frame is
// never asked for before, since the answer would be kept as "no frame".
bool isMapped(const QWidget* window) {
    return window->isVisible() && window->windowHandle() != nullptr &&
           window->windowHandle()->isExposed();
}

// The window system knows the frame once the window manager has put one
// around the mapped window; before that (and with no window manager at all)
// the outer rectangle is the client rectangle.
bool frameKnown(const QWidget* window) {
    return !frameMargins(window).isNull();
}

// The window manager configures a window in several steps (reparent, move,
// resize, state); the frame is measured once they have stopped.
constexpr int kSettleMs = 50;
// How long a mapped window waits for a frame: none comes without a window
// manager, and the client rectangle is then the outer one.
constexpr int kMaxRetries = 100;
// A window manager that offers the frame request answers within a few
// milliseconds; a slow one costs no more than this at start-up.
constexpr std::chrono::milliseconds kFrameAnswerTime{100};

} // namespace

QRect keptOnScreen(const QWidget* window, std::int64_t left, std::int64_t top, std::int64_t right,
                   std::int64_t bottom) {
    const StoredEdges stored{left, top, right, bottom};
    const ScreenPoint centre = storedCentre(stored);
    const QScreen* screen = QGuiApplication::screenAt(QPoint(centre.x, centre.y));
    if (screen == nullptr)
        screen = window->screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    const ScreenRect kept = keptWithin(
        stored, {available.left(), available.top(), available.width(), available.height()});
    return QRect(kept.left, kept.top, kept.width, kept.height);
}

WindowPlacement::WindowPlacement(QWidget* window) : m_window(window) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    QObject::connect(&m_settle, &QTimer::timeout, &m_settle, [this] { settled(); });
}

PlacementRecord WindowPlacement::record() const {
    PlacementRecord record;
    record.flags = m_flags;
    record.minPosition = m_minPosition;
    record.maxPosition = m_maxPosition;
    if (m_window->isMinimized())
        record.showState = ShowState::minimized;
    else if (m_window->isMaximized())
        record.showState = ShowState::maximized;
    else
        record.showState = ShowState::normal;
    record.normalRect = normalOuterRect();
    return record;
}

void WindowPlacement::setRecord(const PlacementRecord& record) {
    m_flags = record.flags;
    m_minPosition = record.minPosition;
    m_maxPosition = record.maxPosition;
    placeOuter(record.normalRect);
    setShowState(record.showState);
}

void WindowPlacement::setShowState(ShowState state) {
    const Qt::WindowStates others =
        m_window->windowState() &
        ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    switch (state) {
    case ShowState::normal:
        m_window->setWindowState(others);
        break;
    case ShowState::minimized:
        m_window->setWindowState(others | Qt::WindowMinimized);
        break;
    case ShowState::maximized:
        m_window->setWindowState(others | Qt::WindowMaximized);
        break;
    case ShowState::hidden:
        break;
    }
}

void WindowPlacement::placeOuter(const QRect& outer) {
    m_pending = outer;
    m_lastNormal = outer;
    m_retries = 0;
    if (m_window->isVisible() && !isNormalState(m_window))
        return; // placed when the window comes back to normal
    if (isMapped(m_window) && frameKnown(m_window)) {
        correct();
        return;
    }
    // The frame is not known yet: give the client the size it will have in
    // the frame the window manager promises, or the outer size for now, and
    // put the frame's corner at the given point. Either way the rectangle is
    // checked against the real frame once the window is mapped.
    QSize size = outer.size();
    if (m_window->windowHandle() != nullptr && !isMapped(m_window)) {
        if (const auto frame = requestFrameExtents(m_window->windowHandle(), kFrameAnswerTime))
            size = outer.marginsRemoved(*frame).size();
    }
    m_window->resize(std::max(size.width(), 1), std::max(size.height(), 1));
    if (QWindow* handle = m_window->windowHandle())
        handle->setFramePosition(outer.topLeft()); // created, not yet framed
    else
        m_window->move(outer.topLeft()); // counts as the frame's corner before creation
    m_settle.start();
}

QRect WindowPlacement::normalOuterRect() const {
    if (m_pending)
        return *m_pending;
    if (isMapped(m_window) && isNormalState(m_window))
        return outerGeometry(m_window);
    if (m_lastNormal)
        return *m_lastNormal;
    if (isMapped(m_window))
        return m_window->normalGeometry().marginsAdded(frameMargins(m_window));
    return m_window->normalGeometry(); // no frame yet
}

void WindowPlacement::handleEvent(const QObject* watched, const QEvent* event) {
    if (watched != m_window) {
        // The native window: one shown normal and left alone has been placed
        // by the window manager by the time it is first exposed. Correct it
        // now, not after the settle time, which the user would see as a late
        // resize.
        if (event->type() == QEvent::Expose && m_pending && m_plainShowing && isMapped(m_window) &&
            isNormalState(m_window) && frameKnown(m_window))
            correct();
        return;
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        remember();
        break;
    case QEvent::Show:
        // Shown by the program; a show that comes back from the window
        // manager (out of the taskbar) is no new start.
        if (!event->spontaneous())
            m_plainShowing = isNormalState(m_window);
        break;
    case QEvent::WindowStateChange:
        // A state change on its way to the window manager (a minimize right
        // after showing) can be undone by a resize: settle first.
        m_plainShowing = false;
        break;
    case QEvent::Paint: // the first one follows the mapping
        break;
    default:
        return;
    }
    if (m_pending) {
        m_retries = 0;
        m_settle.start();
    }
}

void WindowPlacement::remember() {
    if (!isMapped(m_window) || !isNormalState(m_window))
        return;
    // With a pending rectangle and a known frame the geometry is about to be
    // corrected; what it is now is not the normal rectangle.
    if (m_pending && frameKnown(m_window))
        return;
    m_lastNormal = outerGeometry(m_window);
}

void WindowPlacement::settled() {
    if (!m_pending || !m_window->isVisible() || !isNormalState(m_window))
        return; // the next show or state change starts over
    if (isMapped(m_window) && frameKnown(m_window))
        correct();
    else if (++m_retries < kMaxRetries)
        m_settle.start();
    else if (isMapped(m_window))
        m_pending.reset(); // no frame: nothing to correct
}

void WindowPlacement::correct() {
    const QRect outer = *m_pending;
    const QMargins margins = frameMargins(m_window);
    m_pending.reset();
    m_settle.stop();
    // The client rectangle, so that QWidget's own idea of the frame (possibly
    // stale) plays no part.
    const QRect client = outer.marginsRemoved(margins);
    m_window->setGeometry(
        QRect(client.topLeft(), QSize(std::max(client.width(), 1), std::max(client.height(), 1))));
    m_lastNormal = outer;
}

} // namespace tariff
