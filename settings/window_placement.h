#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace tariff {

// The classic window placement record, kept for a Qt top-level window.
// normalRect is the outer (frame) rectangle of the window in its normal
// state, right and bottom exclusive: left + outer width, top + outer height.
struct WindowPlacement {
    int flags = 0;
    int showCmd = 1; // 1 normal, 2 minimized, 3 maximized
    QPoint minPosition;
    QPoint maxPosition;
    QRect normalRect; // use QRect(QPoint(l, t), QSize(w, h))
};

WindowPlacement windowPlacement(const QWidget* window);
void setWindowPlacement(QWidget* window, const WindowPlacement& placement);

// Places the window's normal outer rectangle (frame included) at outer; the
// client size follows once the window manager reports the frame.
void setNormalOuterRect(QWidget* window, const QRect& outer);

} // namespace tariff
