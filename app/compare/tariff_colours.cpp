#include "app/compare/tariff_colours.h"

#include "core/tariff_file/tariff_look.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace tariff {

namespace {

// Tableau 20: its ten strong colours, then their light partners in the same
// order. The strong ones are ordered so that neighbours contrast and the
// first few stay apart under deuteranopia and protanopia as well (blue,
// orange, brown, cyan); olive, nearest the cheapest line's yellow, comes
// last of them.
constexpr std::array<QRgb, 20> kPalette{
    0x1f77b4, 0xff7f0e, 0x8c564b, 0x17becf, 0xd62728, 0xe377c2, 0x9467bd,
    0x2ca02c, 0x7f7f7f, 0xbcbd22, 0xaec7e8, 0xffbb78, 0xc49c94, 0x9edae5,
    0xff9896, 0xf7b6d2, 0xc5b0d5, 0x98df8a, 0xc7c7c7, 0xdbdb8d,
};

constexpr std::array<Qt::PenStyle, 5> kDashes{Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine};

static_assert(kPalette.size() * kDashes.size() == kLookCount,
              "a look for each colour and dash, as many as a file may name");

constexpr int kLineWidth = 2;

} // namespace

TariffLook tariffLook(std::size_t look) {
    return {QColor(kPalette[look % kPalette.size()]),
            kDashes[(look / kPalette.size()) % kDashes.size()]};
}

std::size_t lookOf(const ComparedTariff& tariff, std::size_t place) {
    return tariff.look().value_or(place);
}

QPen tariffPen(std::size_t look) {
    const TariffLook drawn = tariffLook(look);
    QPen pen(drawn.colour, kLineWidth);
    pen.setStyle(drawn.dash);
    return pen;
}

QIcon tariffSwatch(std::size_t look, int height) {
    // Long enough for a dash, a gap and a dot of any pattern.
    QPixmap pixmap(height * 3, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // On white in a grey frame, so a blue stroke shows on a selected row too.
    const int top = height / 4;
    painter.setPen(Qt::gray);
    painter.setBrush(Qt::white);
    painter.drawRect(0, top, pixmap.width() - 1, height - 2 * top - 1);
    QPen pen = tariffPen(look);
    pen.setWidth(std::max(3, height / 3));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(2, height / 2, pixmap.width() - 2, height / 2);
    painter.end();
    // The same on a selected row: the style would tint it with the selection.
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
    return icon;
}

QColor cheapestTint() {
    return {255, 232, 150};
}

} // namespace tariff
