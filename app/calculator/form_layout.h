#pragma once

#include "core/tariff/tariff_terms.h"

#include <QRect>
#include <QSize>

#include <array>
#include <span>
#include <string_view>

namespace tariff {

// The controls of the main window that are not a parameter's row; each
// button by what it does.
enum class ControlKind { GroupBox, Grid, CalculateButton, SaveButton };

// Window: the window's font as it is. Bold: the window's font in bold.
// Regular: a font of the control's own equal to the window's font, so it
// stays regular inside a bold group.
enum class ControlFont { Window, Bold, Regular };

// Everything here is designed for 96 dpi and a font 13 pixels high.

// A group box, the grid or a button.
struct ControlDef {
    std::string_view name; // the object name, kept from the designed form
    ControlKind kind;
    std::string_view parent;  // empty: the window's client area
    QRect rect;               // left, top, width, height within the parent
    std::string_view caption; // UTF-8
    ControlFont font;
    int tabOrder; // within the parent; -1 takes no focus
};

// Where one tariff parameter stands: its caption label, its numeric field
// (named after the parameter) and its unit label, side by side. The texts,
// decimals and display format are the parameter's own (core/tariff/tariff_terms).
// Labels size themselves to their caption; their width here is the designed
// one, which the caption must fit.
struct ParamRowDef {
    std::string_view param;       // the parameter's name and its field's object name
    std::string_view captionName; // the labels' object names
    std::string_view unitName;
    QRect captionRect;
    QRect fieldRect;
    QRect unitRect;
    int tabOrder; // the field's, within its parent
};

// Where each group of parameters stands and the fonts of its rows.
struct ParamGroupDef {
    TermGroup group;
    std::string_view parent; // empty: the window's client area
    ControlFont captionFont;
    ControlFont fieldFont;
    ControlFont unitFont;
};

struct FormDef {
    std::string_view name;
    std::string_view caption;
    QRect outerRect; // frame included; not scaled with the font
    QSize extent;    // the controls' right and bottom edge: scroll bars below it
    int designTextHeight;
    std::string_view fontFamily;
    int fontPixelSize;
};

const FormDef& formDef();

// The group boxes, the grid and the buttons, parents before their children.
const std::array<ControlDef, 6>& formControls();

// One row per tariff input.
std::span<const ParamRowDef, kInputTermCount> formParamRows();
const ParamRowDef& formParamRow(std::string_view param); // throws std::out_of_range

const ParamGroupDef& formParamGroup(TermGroup group);

} // namespace tariff
