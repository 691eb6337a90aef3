#pragma once

#include <QRect>
#include <QSize>

#include <array>
#include <string_view>

namespace tariff {

enum class ControlKind { Label, NumericField, GroupBox, Grid, Button };

// Window: the window's font as it is. Bold: the window's font in bold.
// Regular: a font of the control's own equal to the window's font, so it
// stays regular inside a bold group.
enum class ControlFont { Window, Bold, Regular };

// One control of the main window as designed for 96 dpi and a font 13 pixels
// high. Labels size themselves to their caption; their width here is the
// designed one. A numeric field takes its decimals and display format from
// the tariff parameter of its name.
struct ControlDef {
    std::string_view name;
    ControlKind kind;
    std::string_view parent;  // empty: the window's client area
    QRect rect;               // left, top, width, height within the parent
    std::string_view caption; // UTF-8
    ControlFont font;
    int tabOrder; // within the parent; -1 takes no focus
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

// All 45 controls, parents before their children.
const std::array<ControlDef, 45>& formControls();

// The fields whose values the settings store keeps, in the order in which it
// reads and writes them.
const std::array<std::string_view, 13>& formStoredProps();

} // namespace tariff
