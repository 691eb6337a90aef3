#pragma once

#include <QString>

class QFontMetrics;

namespace tariff {

// A tariff's name as a heading, a legend or a line of text shows it: at most
// about 32 average characters wide, a longer one cut in the middle with "…"
// (its start and its end, where a "(2)" tells copies apart, stay). So a
// name of any length leaves the window's width alone.
QString shownName(const QString& name, const QFontMetrics& metrics);

// A text for a tooltip that shows names in full: lines of at most 80
// characters, broken at a blank where there is one and inside a word where
// there is none, and at most 40 lines, the last ending in "…" when the text
// goes on. So no tip is wider or taller than a screen, whatever the name.
QString tipText(const QString& text);

} // namespace tariff
