#include "app/compare/shown_name.h"

#include <QFontMetrics>
#include <QStringList>

namespace tariff {

namespace {

constexpr int kShownNameChars = 32;
constexpr qsizetype kTipLineChars = 80;
constexpr qsizetype kTipLines = 40;

} // namespace

QString shownName(const QString& name, const QFontMetrics& metrics) {
    // Short names are left alone without measuring them.
    if (name.size() <= kShownNameChars / 2)
        return name;
    return metrics.elidedText(name, Qt::ElideMiddle, metrics.averageCharWidth() * kShownNameChars);
}

QString tipText(const QString& text) {
    QStringList lines;
    qsizetype from = 0;
    while (from <= text.size() && lines.size() <= kTipLines) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = text.size();
        qsizetype next = end + 1;
        if (end - from > kTipLineChars) {
            const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), from + kTipLineChars);
            if (blank > from) {
                end = blank;
                next = blank + 1;
            } else {
                end = from + kTipLineChars;
                // Never between the halves of a character outside the BMP.
                if (text[end].isLowSurrogate())
                    --end;
                next = end;
            }
        }
        lines << text.mid(from, end - from);
        from = next;
    }
    if (lines.size() > kTipLines) {
        lines.resize(kTipLines);
        lines.back() += QChar(0x2026);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace tariff
