#include "app/compare/escape_takes_back.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace tariff {

namespace {

QVariant shownValue(const QObject* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    if (const auto* time = qobject_cast<const QDateTimeEdit*>(field))
        return time->dateTime();
    if (const auto* spin = qobject_cast<const QSpinBox*>(field))
        return spin->value();
    if (const auto* choice = qobject_cast<const QComboBox*>(field))
        return choice->currentIndex();
    return {};
}

void show(QObject* field, const QVariant& value) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setText(value.toString());
        line->selectAll();
    } else if (auto* time = qobject_cast<QDateTimeEdit*>(field)) {
        time->setDateTime(value.toDateTime());
        time->selectAll();
    } else if (auto* spin = qobject_cast<QSpinBox*>(field)) {
        spin->setValue(value.toInt());
        spin->selectAll();
    } else if (auto* choice = qobject_cast<QComboBox*>(field)) {
        choice->setCurrentIndex(value.toInt());
    }
}

// Focus that goes to a box or a popup and comes back is no leave.
bool isLeaveOrEntry(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

} // namespace

void EscapeTakesBack::watch(QWidget* field, std::function<void()> changed) {
    m_fields.insert(field, {std::move(changed), {}});
    field->installEventFilter(this);
    connect(field, &QObject::destroyed, this, [this, field] { m_fields.remove(field); });
}

void EscapeTakesBack::takeShownValues() {
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        if (it->entered.isValid())
            it->entered = shownValue(it.key());
}

bool EscapeTakesBack::eventFilter(QObject* watched, QEvent* event) {
    const auto found = m_fields.find(watched);
    if (found == m_fields.end())
        return QObject::eventFilter(watched, event);
    Watched& field = *found;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (isLeaveOrEntry(static_cast<QFocusEvent*>(event)->reason()) || !field.entered.isValid())
            field.entered = shownValue(watched);
        break;
    case QEvent::FocusOut:
        if (isLeaveOrEntry(static_cast<QFocusEvent*>(event)->reason()))
            field.entered = {};
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier ||
            !field.entered.isValid())
            break;
        if (shownValue(watched) != field.entered) {
            show(watched, field.entered);
            if (field.changed)
                field.changed();
        }
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tariff
