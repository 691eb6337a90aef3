#pragma once

#include <QColor>
#include <QIcon>
#include <QPen>

#include <cstddef>

namespace tariff {

// How a tariff is drawn: its line, its swatch in the list, its replay point.
// It goes by the tariff's place in the comparison (its row in the list), so
// a failing tariff or the cheapest line recolours no other, and a file shows
// the same colours in every run. Moving a tariff moves it to another place,
// and so to that place's colour: the first row is always the first colour.
struct TariffLook {
    QColor colour;
    // Solid for the first round of 20 colours, then a dash pattern per round,
    // so tariffs past the palette still differ from those within it (100
    // looks in all; past them they repeat).
    Qt::PenStyle dash = Qt::SolidLine;
};

TariffLook tariffLook(std::size_t place);

// The line's pen.
QPen tariffPen(std::size_t place);

// A short stroke of the line's pen, for the list.
QIcon tariffSwatch(std::size_t place, int height);

} // namespace tariff
