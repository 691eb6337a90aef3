#include "app/compare/ranges_label.h"

#include "app/compare/shown_name.h"
#include "core/compare/ranges_text.h"

#include <string>
#include <vector>

namespace tariff {

namespace {

QString rangesLine(const std::string& ranges) {
    return QStringLiteral("Самый дешёвый: ") +
           (ranges.empty() ? QStringLiteral("—") : QString::fromStdString(ranges));
}

} // namespace

RangesLabel::RangesLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("CheapestRanges"));
    setAccessibleName(QStringLiteral("Самый дешёвый тариф"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RangesLabel::showComparison(const TariffComparison& comparison, Currency currency,
                                 char decimalSeparator) {
    // Only the tariffs the ranges name are shortened: of thousands of
    // tariffs a few are ever the cheapest.
    std::vector<std::string> shown(comparison.tariffs().size());
    bool shortened = false;
    for (const CheapestRange& range : comparison.ranges(currency)) {
        const QString name = QString::fromStdString(comparison.tariffs()[range.tariff].name());
        const QString shownText = shownName(name, fontMetrics());
        shortened = shortened || shownText != name;
        shown[range.tariff] = shownText.toStdString();
    }
    setText(rangesLine(cheapestRangesText(comparison, currency, decimalSeparator, shown)));
    setToolTip(shortened
                   ? tipText(rangesLine(cheapestRangesText(comparison, currency, decimalSeparator)))
                   : QString());
}

} // namespace tariff
