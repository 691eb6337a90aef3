#include "tests/compare_window/layout_faults.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabBar>
#include <QWidget>

namespace tariff {

namespace {

// Widgets a user sees as one thing: their insides are not looked into.
bool isControl(const QWidget* widget) {
    return qobject_cast<const QAbstractScrollArea*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QLabel*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QTabBar*>(widget) != nullptr ||
           qobject_cast<const QMenuBar*>(widget) != nullptr;
}

// The content of the nearest scroll area around a widget (what scrolls into
// view), or the window.
QWidget* scrolledIn(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        QWidget* viewport = up->parentWidget();
        auto* scroll =
            viewport != nullptr ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
        if ((scroll != nullptr && scroll->widget() == up) || up->isWindow())
            return up;
    }
    return widget->window();
}

void collectControls(QWidget* widget, QWidgetList& controls) {
    for (QObject* child : widget->children()) {
        auto* part = qobject_cast<QWidget*>(child);
        if (part == nullptr || part->isWindow() || !part->isVisible())
            continue;
        if (isControl(part))
            controls << part;
        // A scroll area's content is looked into: it scrolls into view.
        if (!isControl(part) || qobject_cast<QScrollArea*>(part) != nullptr)
            collectControls(part, controls);
    }
}

} // namespace

QString describe(const QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QLatin1Char(' ') + widget->objectName();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text += QStringLiteral(" «%1»").arg(label->text().left(30));
    return text;
}

QString describe(const QRect& rect) {
    return QStringLiteral("%1,%2 %3×%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

QStringList layoutFaults(QWidget& window) {
    QWidgetList controls;
    collectControls(&window, controls);
    QStringList faults;
    QHash<QWidget*, QList<QPair<QWidget*, QRect>>> placed;
    for (QWidget* control : controls) {
        QWidget* in = scrolledIn(control);
        const QRect rect(control->mapTo(in, QPoint(0, 0)), control->size());
        if (!in->rect().contains(rect))
            faults << describe(control) + QStringLiteral(" outside ") + describe(in->rect()) +
                          QStringLiteral(": ") + describe(rect);
        for (const auto& [other, otherRect] : placed[in])
            if (!other->isAncestorOf(control) && rect.intersects(otherRect))
                faults << describe(control) + QStringLiteral(" over ") + describe(other);
        placed[in].append({control, rect});
        if (const auto* label = qobject_cast<const QLabel*>(control);
            label != nullptr && !label->text().isEmpty()) {
            const bool cut = label->wordWrap()
                                 ? label->height() < label->heightForWidth(label->width())
                                 : label->width() < label->minimumSizeHint().width();
            if (cut)
                faults << describe(control) + QStringLiteral(" cut: ") + describe(label->rect());
        }
    }
    return faults;
}

} // namespace tariff
