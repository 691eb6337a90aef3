#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <optional>

class QWidget;

namespace tariff {

// What the window system does not keep for us: the placement numbers Qt has
// no notion of, the normal outer rectangle while the window is maximized or
// minimized (Qt's normal geometry is lost on some state changes), and an
// outer rectangle still waiting for the frame to be known. Lives as a child
// of the window and watches its geometry.
class PlacementTracker : public QObject {
public:
    static PlacementTracker* of(const QWidget* window); // nullptr when none yet
    static PlacementTracker* ensure(QWidget* window);

    int flags = 0;
    QPoint minPosition;
    QPoint maxPosition;

    // Places the normal outer rectangle now, or as soon as the frame is
    // known (see setNormalOuterRect).
    void placeOuter(const QRect& outer);

    // The normal outer rectangle: the one asked for while it waits for the
    // frame, the window's own while it is normal, the last normal one seen
    // while it is maximized or minimized.
    static QRect normalOuterRect(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PlacementTracker(QWidget* window);

    void remember();
    void settled();
    void correct();

    QWidget* m_window;
    QTimer m_settle;
    int m_retries = 0;
    bool m_plainShowing = false; // shown normal, no state change since
    std::optional<QRect> m_pending;
    std::optional<QRect> m_lastNormal;
};

} // namespace tariff
