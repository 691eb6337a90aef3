#pragma once

#include "gui/window_placement.h"

#include <QObject>
#include <QSize>

class QWidget;

namespace tariff {

class WindowSettings;

// The comparison window's placement in its settings, by the calculator's
// rules (WindowPlacement): the normal outer rectangle and whether the window
// was maximized, restored when the window is first shown and kept on the
// screen however large or far off it was stored. The window starts at
// designedSize until a placement is stored; it calls save() when it closes.
class StoredPlacement : public QObject {
public:
    StoredPlacement(QWidget* window, WindowSettings& settings, QSize designedSize);

    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    QWidget* m_window;
    WindowSettings& m_settings;
    WindowPlacement m_placement;
    bool m_restored = false;
};

} // namespace tariff
