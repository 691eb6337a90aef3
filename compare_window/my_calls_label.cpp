#include "compare_window/my_calls_label.h"

#include "compare_window/currency.h"
#include "results/cost_text.h"
#include "window/qt_text.h"

namespace tariff {

MyCallsLabel::MyCallsLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("CheapestForMyCalls"));
    setAccessibleName(QStringLiteral("Самый дешёвый для ваших звонков"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVisible(false);
}

void MyCallsLabel::showUsage(const UsageReport* usage, Currency currency, char decimalSeparator) {
    setVisible(usage != nullptr);
    if (usage == nullptr) {
        clear();
        return;
    }
    const QString intro = QStringLiteral("Для ваших звонков дешевле всего: ");
    const std::optional<std::size_t> cheapest = cheapestTariff(usage->tariffs, currency);
    if (!cheapest) {
        setText(intro + QStringLiteral("нет тарифа без ошибок."));
        return;
    }
    const QString unit = QLatin1Char(' ') + currencyHeading(currency);
    const PricedTariff& best = usage->tariffs[*cheapest];
    QString text = intro + qtText(best.name) + QStringLiteral(" — ") +
                   qtText(costText(best.replay(currency), decimalSeparator)) + unit;
    if (const auto next = nextCheapestTariff(usage->tariffs, currency, *cheapest)) {
        const PricedTariff& second = usage->tariffs[*next];
        text +=
            QStringLiteral(", на ") +
            qtText(costText(second.replay(currency) - best.replay(currency), decimalSeparator)) +
            unit + QStringLiteral(" дешевле, чем ") + qtText(second.name);
    }
    setText(text + QLatin1Char('.'));
}

} // namespace tariff
