#include "app/compare/my_calls_label.h"

#include "core/formats/usage_lines.h"
#include "gui/qt_text.h"

namespace tariff {

MyCallsLabel::MyCallsLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("CheapestForMyCalls"));
    setAccessibleName(QStringLiteral("Самый дешёвый для ваших звонков"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVisible(false);
}

void MyCallsLabel::showUsage(const UsageReport* usage, const PricedTariff* calculatorTariff,
                             Currency currency, char decimalSeparator) {
    setVisible(usage != nullptr);
    if (usage == nullptr) {
        clear();
        return;
    }
    setText(qtText(cheapestSentence(usage->tariffs, currency, decimalSeparator, calculatorTariff)));
}

} // namespace tariff
