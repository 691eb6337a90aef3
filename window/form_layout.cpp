#include "window/form_layout.h"

namespace tariff {

namespace {

using K = ControlKind;
using F = ControlFont;

constexpr FormDef kForm{
    "Form1", "Calculator", QRect(188, 162, 673, 474), QSize(657, 441), 13, "Carlito", 11};

// clang-format off
constexpr std::array<ControlDef, 45> kControls{{
    {"Label27",      K::Label,        "",          QRect(16, 16, 82, 13),    "Курс доллара",             F::Bold,    -1},
    {"Curs",         K::NumericField, "",          QRect(280, 12, 50, 21),   "",                          F::Window,   0},
    {"Label28",      K::Label,        "",          QRect(336, 16, 20, 13),   "руб.",                      F::Regular, -1},
    {"Label1",       K::Label,        "",          QRect(16, 40, 116, 13),   "Абонентская плата",         F::Bold,    -1},
    {"Ab",           K::NumericField, "",          QRect(280, 36, 50, 21),   "",                          F::Window,   1},
    {"Label5",       K::Label,        "",          QRect(336, 40, 6, 13),    "$",                         F::Regular, -1},
    {"GroupBox1",    K::GroupBox,     "",          QRect(8, 64, 361, 201),   "Входящая связь",            F::Bold,     2},
    {"Label29",      K::Label,        "GroupBox1", QRect(10, 27, 127, 13),   "Всего входящих звонков",    F::Regular, -1},
    {"InTotal",      K::NumericField, "GroupBox1", QRect(272, 23, 50, 21),   "",                          F::Regular,  0},
    {"Label30",      K::Label,        "GroupBox1", QRect(328, 27, 8, 13),    "%",                         F::Regular, -1},
    {"Label3",       K::Label,        "GroupBox1", QRect(10, 55, 139, 13),   "Единица тарификации (е.т.)", F::Regular, -1},
    {"InPoint",      K::NumericField, "GroupBox1", QRect(272, 51, 50, 21),   "",                          F::Regular,  1},
    {"Label10",      K::Label,        "GroupBox1", QRect(328, 55, 21, 13),   "сек.",                      F::Regular, -1},
    {"Label2",       K::Label,        "GroupBox1", QRect(10, 84, 120, 13),   "Дневной тариф (за е.т.)",   F::Regular, -1},
    {"InDay",        K::NumericField, "GroupBox1", QRect(272, 80, 50, 21),   "",                          F::Regular,  2},
    {"Label8",       K::Label,        "GroupBox1", QRect(328, 84, 6, 13),    "$",                         F::Regular, -1},
    {"Label4",       K::Label,        "GroupBox1", QRect(10, 112, 112, 13),  "Ночной тариф (за е.т.)",    F::Regular, -1},
    {"InNight",      K::NumericField, "GroupBox1", QRect(272, 108, 50, 21),  "",                          F::Regular,  3},
    {"Label9",       K::Label,        "GroupBox1", QRect(328, 112, 6, 13),   "$",                         F::Regular, -1},
    {"Label6",       K::Label,        "GroupBox1", QRect(10, 141, 100, 13),  "Ночных разговоров",         F::Regular, -1},
    {"InNightProc",  K::NumericField, "GroupBox1", QRect(272, 137, 50, 21),  "",                          F::Regular,  4},
    {"Label13",      K::Label,        "GroupBox1", QRect(328, 141, 8, 13),   "%",                         F::Regular, -1},
    {"Label7",       K::Label,        "GroupBox1", QRect(10, 169, 233, 13),  "Разговоров в пределах защитного интервала", F::Regular, -1},
    {"InFree",       K::NumericField, "GroupBox1", QRect(272, 165, 50, 21),  "",                          F::Regular,  5},
    {"Label14",      K::Label,        "GroupBox1", QRect(328, 169, 8, 13),   "%",                         F::Regular, -1},
    {"GroupBox2",    K::GroupBox,     "",          QRect(8, 272, 361, 169),  "Исходящая связь",           F::Bold,     3},
    {"Label16",      K::Label,        "GroupBox2", QRect(10, 24, 133, 13),   "Единица тарификации е.т.",  F::Regular, -1},
    {"OutPoint",     K::NumericField, "GroupBox2", QRect(272, 20, 50, 21),   "",                          F::Regular,  0},
    {"Label23",      K::Label,        "GroupBox2", QRect(328, 24, 21, 13),   "сек.",                      F::Regular, -1},
    {"Label15",      K::Label,        "GroupBox2", QRect(10, 52, 120, 13),   "Дневной тариф (за е.т.)",   F::Regular, -1},
    {"OutDay",       K::NumericField, "GroupBox2", QRect(272, 48, 50, 21),   "",                          F::Regular,  1},
    {"Label21",      K::Label,        "GroupBox2", QRect(328, 53, 6, 13),    "$",                         F::Regular, -1},
    {"Label17",      K::Label,        "GroupBox2", QRect(10, 81, 112, 13),   "Ночной тариф (за е.т.)",    F::Regular, -1},
    {"OutNight",     K::NumericField, "GroupBox2", QRect(272, 77, 50, 21),   "",                          F::Regular,  2},
    {"Label22",      K::Label,        "GroupBox2", QRect(328, 81, 6, 13),    "$",                         F::Regular, -1},
    {"Label19",      K::Label,        "GroupBox2", QRect(10, 109, 100, 13),  "Ночных разговоров",         F::Regular, -1},
    {"OutNightProc", K::NumericField, "GroupBox2", QRect(272, 105, 50, 21),  "",                          F::Regular,  3},
    {"Label25",      K::Label,        "GroupBox2", QRect(328, 110, 8, 13),   "%",                         F::Regular, -1},
    {"Label18",      K::Label,        "GroupBox2", QRect(10, 137, 233, 13),  "Разговоров в пределах защитного интервала", F::Regular, -1},
    {"OutFree",      K::NumericField, "GroupBox2", QRect(272, 133, 50, 21),  "",                          F::Regular,  4},
    {"Label20",      K::Label,        "GroupBox2", QRect(328, 138, 8, 13),   "%",                         F::Regular, -1},
    {"GroupBox3",    K::GroupBox,     "",          QRect(384, 8, 273, 401),  "Результат",                 F::Window,   4},
    {"StringGrid",   K::Grid,         "GroupBox3", QRect(8, 16, 257, 377),   "",                          F::Regular,  0},
    {"Button1",      K::Button,       "",          QRect(384, 415, 134, 25), "Расчитать",                 F::Window,   5},
    {"Button2",      K::Button,       "",          QRect(520, 415, 134, 25), "Сохранить",                 F::Window,   6},
}};
// clang-format on

constexpr std::array<std::string_view, 13> kStoredProps{
    "Ab",     "Curs",   "InDay",    "InNight",      "InPoint",  "InTotal", "InNightProc",
    "InFree", "OutDay", "OutNight", "OutNightProc", "OutPoint", "OutFree"};

} // namespace

const FormDef& formDef() {
    return kForm;
}

const std::array<ControlDef, 45>& formControls() {
    return kControls;
}

const std::array<std::string_view, 13>& formStoredProps() {
    return kStoredProps;
}

} // namespace tariff
