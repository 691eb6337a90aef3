#include "app/compare/left_out_label.h"

#include "app/compare/shown_name.h"
#include "core/formats/comparison_formats.h"
#include "gui/qt_text.h"

#include <QStringList>

namespace tariff {

LeftOutLabel::LeftOutLabel(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("LeftOutOfModel"));
    setAccessibleName(QStringLiteral("Что не учитывает стоимость по минутам"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    hide();
}

void LeftOutLabel::showComparison(const TariffComparison& comparison) {
    const QString heading = qtText(leftOutOfModelHeading());
    QStringList shown{heading};
    QStringList whole{heading};
    int named = 0;
    int more = 0;
    bool shortened = false;
    for (const ComparedTariff& tariff : comparison.tariffs()) {
        if (tariff.leftOutOfModel().empty())
            continue;
        if (named == kShownTariffs) {
            ++more;
        } else {
            const QString name = qtText(tariff.name());
            const QString shownText = shownName(name, fontMetrics());
            shortened = shortened || shownText != name;
            shown << qtText(leftOutOfModelLine(tariff, shownText.toStdString()));
            ++named;
        }
        // Thousands of tariffs: the tip is cut at its 40th line anyway.
        if (whole.size() <= 40)
            whole << qtText(leftOutOfModelLine(tariff, tariff.name()));
    }
    if (named == 0) {
        hide();
        clear();
        setToolTip(QString());
        return;
    }
    if (more > 0)
        shown << QStringLiteral("…и ещё тарифов: %1").arg(more);
    setText(shown.join(QLatin1Char('\n')));
    setToolTip(shortened || more > 0 ? tipText(whole.join(QLatin1Char('\n'))) : QString());
    show();
}

} // namespace tariff
