/*
 * Holds the window's design as constant tables and answers lookups into them. One table places the
 * group boxes, the grid and the buttons, one ties each parameter group to a parent and its fonts,
 * and one gives each parameter its rectangles and tab position. A row names no parent: that comes
 * from its parameter's group, and the row's coordinates are relative to it. The lookups return
 * references into the static tables.
 */
#include "app/calculator/form_layout.h"

#include <stdexcept>
#include <string>

namespace tariff {

namespace {

using K = ControlKind;
using F = ControlFont;

// The extent 657 x 441 follows from the controls: GroupBox3 ends at 384 + 273 = 657 and GroupBox2
// at 272 + 169 = 441. A control moved beyond either edge needs a larger extent here.
constexpr FormDef kForm{
    "Form1", "Calculator", QRect(188, 162, 673, 474), QSize(657, 441), 13, "Carlito", 11};

// clang-format off
constexpr std::array<ControlDef, 6> kControls{{
    {"GroupBox1",  K::GroupBox,        "",          QRect(8, 64, 361, 201),   termGroupCaption(TermGroup::Incoming), F::Bold,    2},
    {"GroupBox2",  K::GroupBox,        "",          QRect(8, 272, 361, 169),  termGroupCaption(TermGroup::Outgoing), F::Bold,    3},
    {"GroupBox3",  K::GroupBox,        "",          QRect(384, 8, 273, 401),  "Результат",                             F::Window,  4},
    {"StringGrid", K::Grid,            "GroupBox3", QRect(8, 16, 257, 377),   "",                                      F::Regular, 0},
    {"Button1",    K::CalculateButton, "",          QRect(384, 415, 134, 25), "Расчитать",                             F::Window,  5},
    {"Button2",    K::SaveButton,      "",          QRect(520, 415, 134, 25), "Сохранить",                             F::Window,  6},
}};

// General rows stand on the client, where an inherited font is already regular. Inside the two
// bold boxes Regular must be given, since children take over their parent's font.
constexpr std::array<ParamGroupDef, 3> kGroups{{
    {TermGroup::General,  "",          F::Bold,    F::Window,  F::Regular},
    {TermGroup::Incoming, "GroupBox1", F::Regular, F::Regular, F::Regular},
    {TermGroup::Outgoing, "GroupBox2", F::Regular, F::Regular, F::Regular},
}};

//  parameter       caption    unit       caption                  field                    unit                   tab
constexpr auto kRows = std::to_array<ParamRowDef>({
    {"Curs",         "Label27", "Label28", QRect(16, 16, 82, 13),   QRect(280, 12, 50, 21),  QRect(336, 16, 20, 13),  0},
    {"Ab",           "Label1",  "Label5",  QRect(16, 40, 116, 13),  QRect(280, 36, 50, 21),  QRect(336, 40, 6, 13),   1},
    {"InTotal",      "Label29", "Label30", QRect(10, 27, 127, 13),  QRect(272, 23, 50, 21),  QRect(328, 27, 8, 13),   0},
    {"InPoint",      "Label3",  "Label10", QRect(10, 55, 139, 13),  QRect(272, 51, 50, 21),  QRect(328, 55, 21, 13),  1},
    {"InDay",        "Label2",  "Label8",  QRect(10, 84, 120, 13),  QRect(272, 80, 50, 21),  QRect(328, 84, 6, 13),   2},
    {"InNight",      "Label4",  "Label9",  QRect(10, 112, 112, 13), QRect(272, 108, 50, 21), QRect(328, 112, 6, 13),  3},
    {"InNightProc",  "Label6",  "Label13", QRect(10, 141, 100, 13), QRect(272, 137, 50, 21), QRect(328, 141, 8, 13),  4},
    {"InFree",       "Label7",  "Label14", QRect(10, 169, 233, 13), QRect(272, 165, 50, 21), QRect(328, 169, 8, 13),  5},
    {"OutPoint",     "Label16", "Label23", QRect(10, 24, 133, 13),  QRect(272, 20, 50, 21),  QRect(328, 24, 21, 13),  0},
    {"OutDay",       "Label15", "Label21", QRect(10, 52, 120, 13),  QRect(272, 48, 50, 21),  QRect(328, 53, 6, 13),   1},
    {"OutNight",     "Label17", "Label22", QRect(10, 81, 112, 13),  QRect(272, 77, 50, 21),  QRect(328, 81, 6, 13),   2},
    {"OutNightProc", "Label19", "Label25", QRect(10, 109, 100, 13), QRect(272, 105, 50, 21), QRect(328, 110, 8, 13),  3},
    {"OutFree",      "Label18", "Label20", QRect(10, 137, 233, 13), QRect(272, 133, 50, 21), QRect(328, 138, 8, 13),  4},
});
// clang-format on
static_assert(kRows.size() == kInputTermCount, "one row per input of the calculator");

} // namespace

const FormDef& formDef() {
    return kForm;
}

// The count is part of the type, so adding a control means changing the 6 in the table, here and
// in the header.
const std::array<ControlDef, 6>& formControls() {
    return kControls;
}

std::span<const ParamRowDef, kInputTermCount> formParamRows() {
    return kRows;
}

// The name must match exactly, case included. The static_assert above compares only the number of
// rows, so a misspelled or doubled name shows up here, at run time.
const ParamRowDef& formParamRow(std::string_view param) {
    for (const ParamRowDef& row : kRows)
        if (row.param == param)
            return row;
    throw std::out_of_range("no row on the form for " + std::string(param));
}

// A new TermGroup value needs an entry in kGroups, or building the form ends in this exception.
const ParamGroupDef& formParamGroup(TermGroup group) {
    for (const ParamGroupDef& def : kGroups)
        if (def.group == group)
            return def;
    throw std::out_of_range("no place on the form for a parameter group");
}

} // namespace tariff
