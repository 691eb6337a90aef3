#include "gui/error_box_text.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tariff {

namespace {

const QChar kEllipsis(0x2026);

// n characters of text, half from its start and half from its end, with the
// ellipsis between them; never a surrogate pair cut in two.
QString shortened(const QString& text, qsizetype n) {
    qsizetype head = n - n / 2;
    qsizetype tail = n / 2;
    if (head > 0 && text.at(head - 1).isHighSurrogate())
        --head;
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.left(head) + kEllipsis + text.right(tail);
}

bool fits(const QString& text, const QFontMetrics& metrics, QSize room) {
    const QRect bounds = metrics.boundingRect(QRect(0, 0, room.width(), 0), Qt::TextWordWrap, text);
    return bounds.width() <= room.width() && bounds.height() <= room.height();
}

} // namespace

QString fittedErrorText(const QString& text, const QFontMetrics& metrics, QSize room) {
    // Every character is at least a pixel wide, so a longer text cannot fit
    // and is not laid out whole.
    const qsizetype lines = std::max(1, room.height() / std::max(1, metrics.lineSpacing()));
    const qsizetype capacity = qsizetype(std::max(1, room.width())) * lines;
    if (text.size() <= capacity && fits(text, metrics, room))
        return text;

    // The longest shortened text that fits: doubling from a few characters,
    // then halving the gap, so each layout is about as long as the result.
    qsizetype fitting = 0;
    qsizetype failing = 8;
    while (failing < text.size() && fits(shortened(text, failing), metrics, room)) {
        fitting = failing;
        failing *= 2;
    }
    failing = std::min(failing, text.size());
    while (failing - fitting > 1) {
        const qsizetype middle = fitting + (failing - fitting) / 2;
        if (fits(shortened(text, middle), metrics, room))
            fitting = middle;
        else
            failing = middle;
    }
    return shortened(text, fitting);
}

QString fittedErrorText(const QString& text, const QWidget& box) {
    const QScreen* screen = box.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return text;
    const QSize available = screen->availableGeometry().size();
    return fittedErrorText(text, box.fontMetrics(), available / 2);
}

} // namespace tariff
