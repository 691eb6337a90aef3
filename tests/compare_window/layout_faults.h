#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace tariff {

// A widget named for a test's message: its class, object name and, for a
// label, the start of its text; a rectangle as "x,y w×h".
QString describe(const QWidget* widget);
QString describe(const QRect& rect);

// What is wrong with the window's layout, one line a fault: a control (a
// label, field, button, scroll area...) outside the place it scrolls in (the
// window or a scroll area's content), one over another there, a label cut
// short (its words wrapped into less height than they need, or its one line
// narrower than its text). Empty when all is well.
QStringList layoutFaults(QWidget& window);

} // namespace tariff
