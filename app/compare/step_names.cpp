#include "app/compare/step_names.h"

namespace tariff {

namespace {

struct FieldStep {
    std::string_view field;
    const char* name;
};

// Each field by what it holds; a direction's field is named as the other's.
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
    return QStringLiteral("изменение значения");
}

} // namespace tariff
