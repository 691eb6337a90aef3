#pragma once

#include "core/compare/compared_tariff.h"

#include <QColor>
#include <QIcon>
#include <QPen>

#include <cstddef>

namespace tariff {

// How a tariff is drawn: its line, its swatch in the list, its replay point.
// It goes by the tariff's look, which the comparison gives it when it comes
// in and keeps for its life there (TariffLooks), saved in its file: no
// tariff changes colour when another is removed, fails or moves.
struct TariffLook {
    QColor colour;
    // Solid for the first round of 20 colours, then a dash pattern per round,
    // so tariffs past the palette still differ from those within it
    // (kLookCount looks in all).
    Qt::PenStyle dash = Qt::SolidLine;
};

// A look past the last is taken round from the first.
TariffLook tariffLook(std::size_t look);

// A tariff's look: its own, or without one (read by other means than a
// comparison) that of its place.
std::size_t lookOf(const ComparedTariff& tariff, std::size_t place);

// The line's pen.
QPen tariffPen(std::size_t look);

// The tint of a cheapest cell in the tables (a level's, a month's).
QColor cheapestTint();

// A short stroke of the line's pen, for the list.
QIcon tariffSwatch(std::size_t look, int height);

} // namespace tariff
