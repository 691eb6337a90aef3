#pragma once

#include <QPoint>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <optional>

class QEvent;
class QObject;
class QWidget;

namespace tariff {

// A stored outer rectangle kept on the available desktop of the screen
// under its centre (or of the window's own screen) by keptWithin's rule
// (settings/screen_fit.h). The edges are any four ints; right > left.
QRect keptOnScreen(const QWidget* window, std::int64_t left, std::int64_t top, std::int64_t right,
                   std::int64_t bottom);

// The window's state as the placement record keeps it.
enum class ShowState { hidden, normal, minimized, maximized };

// The classic window placement record. normalRect is the outer (frame)
// rectangle of the window in its normal state. flags, minPosition and
// maxPosition mean nothing to Qt: they are handed back as last set.
struct PlacementRecord {
    int flags = 0;
    ShowState showState = ShowState::normal;
    QPoint minPosition;
    QPoint maxPosition;
    QRect normalRect;
};

// The placement of one top-level window: what the window system does not
// keep for us (the numbers Qt has no notion of, the normal outer rectangle
// while the window is maximized or minimized, since Qt's normal geometry is
// lost on some state changes, and an outer rectangle still waiting for the
// frame to be known). Its owner passes it the events of the window and of
// the window's native window (handleEvent).
class WindowPlacement {
public:
    explicit WindowPlacement(QWidget* window);

    // showState follows the window's state; normalRect is the normal outer
    // rectangle also while the window is maximized or minimized.
    PlacementRecord record() const;

    // Keeps flags and the two positions, places the normal outer rectangle
    // (placeOuter) and sets the state (setShowState).
    void setRecord(const PlacementRecord& record);

    // hidden leaves the state alone. Never shows or hides the window.
    void setShowState(ShowState state);

    // Places the window's normal outer rectangle (frame included). Until the
    // window manager has framed the window its frame is unknown, so the
    // client size is corrected the first time the window is seen in normal
    // state with a known frame; until then, and while it is maximized or
    // minimized, record() reports outer as the normal rectangle. Without a
    // window manager there is no frame and the client rectangle is outer.
    void placeOuter(const QRect& outer);

    void handleEvent(const QObject* watched, const QEvent* event);

private:
    QRect normalOuterRect() const;
    void remember();
    void settled();
    void correct();

    QWidget* m_window;
    int m_flags = 0;
    QPoint m_minPosition;
    QPoint m_maxPosition;
    QTimer m_settle;
    int m_retries = 0;
    bool m_plainShowing = false; // shown normal, no state change since
    std::optional<QRect> m_pending;
    std::optional<QRect> m_lastNormal;
};

} // namespace tariff
