#pragma once

#include <QFontMetrics>
#include <QSize>
#include <QString>

class QWidget;

namespace tariff {

// The text an error box shows, shortened when it would not fit: the middle
// gives way to "…", so the text stays exact from its start and to its end
// as far as it is shown. A text that fits comes back unchanged.
//
// Fits means: word-wrapped at room's width in these metrics, no word wider
// than the room and no more lines than its height holds. The time taken
// grows with the part that fits, not with the whole text.
QString fittedErrorText(const QString& text, const QFontMetrics& metrics, QSize room);

// The same for a box about to be shown: the text may take half of the
// screen's available width and height, which leaves room for the icon, the
// button and the frame.
QString fittedErrorText(const QString& text, const QWidget& box);

} // namespace tariff
