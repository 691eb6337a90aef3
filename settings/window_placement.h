#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace tariff {

// The classic window placement record, kept for a Qt top-level window.
// normalRect is the outer (frame) rectangle of the window in its normal
// state, right and bottom exclusive: left + outer width, top + outer height.
// flags, minPosition and maxPosition mean nothing to Qt: they are kept with
// the window as last set and handed back as set (0 until then).
struct WindowPlacement {
    int flags = 0;
    int showCmd = 1; // 1 normal, 2 minimized, 3 maximized
    QPoint minPosition;
    QPoint maxPosition;
    QRect normalRect; // use QRect(QPoint(l, t), QSize(w, h))
};

// showCmd follows the window's state; normalRect is the normal outer
// rectangle also while the window is maximized or minimized.
WindowPlacement windowPlacement(const QWidget* window);

// Keeps flags and the two positions, places the normal outer rectangle
// (setNormalOuterRect) and sets the state by setShowCmd.
void setWindowPlacement(QWidget* window, const WindowPlacement& placement);

// Sets the window's state: 1 normal, 2 minimized, 3 maximized; any other
// value (0, hidden) leaves it alone. Never shows or hides the window.
void setShowCmd(QWidget* window, int showCmd);

// Places the window's normal outer rectangle (frame included) at outer.
// Until the window manager has framed the window its frame is unknown, so
// the client size is corrected the first time the window is seen in normal
// state with a known frame; until then, and while it is maximized or
// minimized, windowPlacement reports outer as the normal rectangle. Without
// a window manager there is no frame and the client rectangle is outer.
void setNormalOuterRect(QWidget* window, const QRect& outer);

} // namespace tariff
