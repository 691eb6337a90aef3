#include "settings/window_placement.h"

#include <QEvent>
#include <QMargins>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace tariff {

namespace {

constexpr const char* kTrackerName = "tariff_window_placement";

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

// What the window system does not keep for us: the placement numbers Qt has
// no notion of, the normal outer rectangle while the window is maximized or
// minimized (Qt's normal geometry is lost on some state changes), and an
// outer rectangle still waiting for the frame to be known. Lives as a child
// of the window and watches its geometry.
class PlacementTracker : public QObject {
public:
    explicit PlacementTracker(QWidget* window) : QObject(window), m_window(window) {
        setObjectName(kTrackerName);
        m_settle.setSingleShot(true);
        m_settle.setInterval(kSettleMs);
        connect(&m_settle, &QTimer::timeout, this, [this] { settled(); });
        window->installEventFilter(this);
    }

    static PlacementTracker* of(const QWidget* window) {
        return dynamic_cast<PlacementTracker*>(
            window->findChild<QObject*>(kTrackerName, Qt::FindDirectChildrenOnly));
    }
    static PlacementTracker* ensure(QWidget* window) {
        PlacementTracker* tracker = of(window);
        return tracker != nullptr ? tracker : new PlacementTracker(window);
    }

    int flags = 0;
    QPoint minPosition;
    QPoint maxPosition;

    std::optional<QRect> pendingOuter() const { return m_pending; }
    std::optional<QRect> lastNormalOuter() const { return m_lastNormal; }

    void placeOuter(const QRect& outer) {
        m_pending = outer;
        m_lastNormal = outer;
        m_retries = 0;
        if (m_window->isVisible() && !isNormalState(m_window))
            return; // placed when the window comes back to normal
        if (isMapped(m_window) && frameKnown(m_window)) {
            correct();
            return;
        }
        // The frame is not known yet: give the client the outer size for now
        // and put the frame's corner at the given point.
        m_window->resize(std::max(outer.width(), 1), std::max(outer.height(), 1));
        if (QWindow* handle = m_window->windowHandle())
            handle->setFramePosition(outer.topLeft()); // created, not yet framed
        else
            m_window->move(outer.topLeft()); // counts as the frame's corner before creation
        m_settle.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            remember();
            [[fallthrough]];
        case QEvent::Show:
        case QEvent::WindowStateChange:
        case QEvent::Paint: // the first one follows the mapping
            if (m_pending) {
                m_retries = 0;
                m_settle.start();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window manager configures a window in several steps (reparent,
    // move, resize, state); the frame is measured once they have stopped.
    static constexpr int kSettleMs = 50;
    // How long a mapped window may wait for a frame: none comes without a
    // window manager.
    static constexpr int kMaxRetries = 100;

    void remember() {
        if (!isMapped(m_window) || !isNormalState(m_window))
            return;
        // With a pending rectangle and a known frame the geometry is about to
        // be corrected; what it is now is not the normal rectangle.
        if (m_pending && frameKnown(m_window))
            return;
        m_lastNormal = outerGeometry(m_window);
    }

    void settled() {
        if (!m_pending || !m_window->isVisible() || !isNormalState(m_window))
            return; // the next show or state change starts over
        if (isMapped(m_window) && frameKnown(m_window))
            correct();
        else if (++m_retries < kMaxRetries)
            m_settle.start();
    }

    void correct() {
        const QRect outer = *m_pending;
        const QMargins margins = frameMargins(m_window);
        m_pending.reset();
        m_settle.stop();
        // The client rectangle, so that QWidget's own idea of the frame
        // (possibly stale) plays no part.
        const QRect client = outer.marginsRemoved(margins);
        m_window->setGeometry(QRect(
            client.topLeft(), QSize(std::max(client.width(), 1), std::max(client.height(), 1))));
        m_lastNormal = outer;
    }

    QWidget* m_window;
    QTimer m_settle;
    int m_retries = 0;
    std::optional<QRect> m_pending;
    std::optional<QRect> m_lastNormal;
};

QRect normalOuterRect(const QWidget* window) {
    const PlacementTracker* tracker = PlacementTracker::of(window);
    if (tracker != nullptr && tracker->pendingOuter())
        return *tracker->pendingOuter();
    if (isMapped(window) && isNormalState(window))
        return outerGeometry(window);
    if (tracker != nullptr && tracker->lastNormalOuter())
        return *tracker->lastNormalOuter();
    if (isMapped(window))
        return window->normalGeometry().marginsAdded(frameMargins(window));
    return window->normalGeometry(); // no frame yet
}

} // namespace

WindowPlacement windowPlacement(const QWidget* window) {
    WindowPlacement placement;
    if (const PlacementTracker* tracker = PlacementTracker::of(window)) {
        placement.flags = tracker->flags;
        placement.minPosition = tracker->minPosition;
        placement.maxPosition = tracker->maxPosition;
    }
    if (window->isMinimized())
        placement.showCmd = 2;
    else if (window->isMaximized())
        placement.showCmd = 3;
    else
        placement.showCmd = 1;
    placement.normalRect = normalOuterRect(window);
    return placement;
}

void setWindowPlacement(QWidget* window, const WindowPlacement& placement) {
    PlacementTracker* tracker = PlacementTracker::ensure(window);
    tracker->flags = placement.flags;
    tracker->minPosition = placement.minPosition;
    tracker->maxPosition = placement.maxPosition;
    tracker->placeOuter(placement.normalRect);

    const Qt::WindowStates others =
        window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    switch (placement.showCmd) {
    case 1:
        window->setWindowState(others);
        break;
    case 2:
        window->setWindowState(others | Qt::WindowMinimized);
        break;
    case 3:
        window->setWindowState(others | Qt::WindowMaximized);
        break;
    default:
        break;
    }
}

void setNormalOuterRect(QWidget* window, const QRect& outer) {
    PlacementTracker::ensure(window)->placeOuter(outer);
}

} // namespace tariff
