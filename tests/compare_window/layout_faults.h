#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace tariff {

// A widget by its class, its name and a label's first words; a rectangle
// as "x,y w×h": for a test's message.
QString describe(const QWidget* widget);
QString describe(const QRect& rect);

// Every visible control of the window inside the place it scrolls in (the
// window or a scroll area's content), none over another there, and no label
// cut short: its words wrapped into the height they need, or its one line
// whole. Empty when the layout holds; else one line per fault.
QStringList layoutFaults(QWidget& window);

} // namespace tariff
