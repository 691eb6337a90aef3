#include "settings/window_placement.h"

#include "settings/placement_tracker.h"

#include <QWidget>

namespace tariff {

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
    placement.normalRect = PlacementTracker::normalOuterRect(window);
    return placement;
}

void setWindowPlacement(QWidget* window, const WindowPlacement& placement) {
    PlacementTracker* tracker = PlacementTracker::ensure(window);
    tracker->flags = placement.flags;
    tracker->minPosition = placement.minPosition;
    tracker->maxPosition = placement.maxPosition;
    tracker->placeOuter(placement.normalRect);
    setShowCmd(window, placement.showCmd);
}

void setShowCmd(QWidget* window, int showCmd) {
    const Qt::WindowStates others =
        window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    switch (showCmd) {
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
