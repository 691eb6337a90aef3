#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

class QWidget;

namespace tariff {

// Escape in a field puts back what the field held when it was entered, as
// Cancel does for a dialog: the edit is taken back, not kept for the next
// Tab. For the line, time, whole-number and choice fields of the tariff
// editor (its numeric fields do it themselves); a value the window shows
// while the field is entered (undo) is the one Escape goes back to.
class EscapeTakesBack : public QObject {
public:
    explicit EscapeTakesBack(QObject* parent) : QObject(parent) {}

    // field: a QLineEdit, QAbstractSpinBox (QSpinBox, QTimeEdit) or
    // QComboBox. changed is called after a take-back of a field that does
    // not tell its own change (a line edit's text set).
    void watch(QWidget* field, std::function<void()> changed = {});
    // The fields entered now take what they show as the value to go back to.
    void takeShownValues();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watched {
        std::function<void()> changed;
        QVariant entered; // invalid while the field is not entered
    };

    QHash<QObject*, Watched> m_fields;
};

} // namespace tariff
