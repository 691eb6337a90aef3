#pragma once

#include <QStringList>

class QRect;
class QWidget;

namespace tariff {

// "QLabel Name «text»", "10,20 30×40": for the faults' lines.
QString describe(const QWidget* widget);
QString describe(const QRect& rect);

// Every control of the window inside the place it scrolls in (the window or
// a scroll area's content), none over another there, and no label cut
// short: its words wrapped into the height they need, or its one line
// whole. Each fault a line naming the controls.
QStringList layoutFaults(QWidget& window);

} // namespace tariff
