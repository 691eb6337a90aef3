#include "app/compare/step_names.h"

#include "core/tariff/tariff_terms.h"
#include "gui/qt_text.h"

namespace tariff {

namespace {

struct FieldStep {
    std::string_view field;
    const char* name;
};

// The calculator's inputs and the call terms by what they hold (a
// direction's field as the other's); the rest by their captions.
constexpr FieldStep kFieldSteps[] = {
    {"Curs", "изменение курса доллара"},
    {"Ab", "изменение абонентской платы"},
    {"InTotal", "изменение доли входящих"},
    {"InPoint", "изменение единицы тарификации"},
    {"OutPoint", "изменение единицы тарификации"},
    {"InDay", "изменение цены"},
    {"InNight", "изменение цены"},
    {"OutDay", "изменение цены"},
    {"OutNight", "изменение цены"},
    {"InNightProc", "изменение доли ночных разговоров"},
    {"OutNightProc", "изменение доли ночных разговоров"},
    {"InFree", "изменение доли разговоров в защитном интервале"},
    {"OutFree", "изменение доли разговоров в защитном интервале"},
    {"NightStart", "изменение ночных часов"},
    {"NightEnd", "изменение ночных часов"},
    {"InGraceSeconds", "изменение защитного интервала"},
    {"OutGraceSeconds", "изменение защитного интервала"},
};

} // namespace

QString fieldEditName(std::string_view field) {
    for (const FieldStep& step : kFieldSteps)
        if (step.field == field)
            return QString::fromUtf8(step.name);
    // Any other term by its caption, as the editor shows it.
    if (const TariffTerm* term = findTerm(field))
        return QStringLiteral("изменение «%1»").arg(qtText(term->caption));
    return QStringLiteral("изменение значения");
}

} // namespace tariff
