#pragma once

#include "core/calc/tariff_params.h"
#include "core/tariff/call_terms.h"
#include "core/tariff/tariff_terms.h"
#include "core/usage/log_shares.h"
#include "gui/separators.h"

#include <QString>
#include <QWidget>

#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace tariff {

class EscapeTakesBack;
class FoldingBox;
class NumericEdit;
struct UsageReport;

// One tariff's name and a field for each term of the term table, in the
// editor's groups (EditorGroup: «Общие», «Пакет», «Звонки» by direction,
// «SMS и интернет», «Бесплатные номера»), each a box that folds away. Each
// field is its kind's: a number (a price with the sign of the tariff's
// currency after it), a clock time, a whole number, the currency, the free
// numbers. With a call log loaded each share field has the log's value
// beside it and the package's fields what the log draws on them. Tab goes
// through the boxes' titles and fields as they are laid out; in a number
// field '.' and ',' are both the decimal point, and Escape in any field
// takes back what was typed.
class TariffEditor : public QWidget {
    Q_OBJECT

public:
    explicit TariffEditor(QWidget* parent = nullptr);

    void showTariff(const QString& name, const TariffParameters& params, const CallTerms& terms);
    void setSeparators(const Separators& separators);
    // The log's shares beside the share fields; none hides them.
    void showLogShares(const LogShares* shares);
    // What the log draws on the package beside the package's fields; none
    // hides it.
    void showLogUse(const UsageReport* usage);

    // The groups folded away, as the window's settings keep them.
    std::vector<EditorGroup> foldedGroups() const;
    void setFoldedGroups(const std::vector<EditorGroup>& groups);
    FoldingBox* groupBox(EditorGroup group) const;

    // The fields named (by their names: "OutPoint") marked as the ones to
    // change, why in their tooltips; the others as usual.
    void markFields(const std::vector<std::string_view>& names, const QString& why);

    // The values as the fields read them now.
    TariffParameters params() const;
    CallTerms terms() const;
    QString name() const;

    QLineEdit* nameEdit() const { return m_name; }
    // Every term's field, in the table's order (the Tab order is the
    // editor's, editorTerms).
    std::vector<QWidget*> termEdits() const;
    // The field of the term of that name, nullptr for none; as the field
    // its kind takes.
    QWidget* termEdit(std::string_view term) const;
    NumericEdit* numberEdit(std::string_view term) const;
    QTimeEdit* clockEdit(std::string_view term) const;
    QSpinBox* wholeEdit(std::string_view term) const;
    // The log's value beside the term's field; null beside a field the log
    // does not give.
    QLabel* logShareLabel(std::string_view term) const;
    // The unit after the term's field (a price's currency sign), null for
    // a field without one; what the log draws on a package term.
    QLabel* unitLabel(std::string_view term) const;
    QLabel* logUseLabel(std::string_view term) const;

signals:
    // An input's text changed by the user, or an input's field was left.
    void valuesEdited();
    // The name field was left or Enter pressed in it.
    void nameEdited(const QString& name);
    // Another term (the night window, a grace interval) changed by the user.
    void termsEdited();
    // A group folded or unfolded by the user.
    void foldingChanged();

private:
    // One term's field, made for its kind.
    struct TermEdit {
        const TariffTerm* term = nullptr;
        QWidget* widget = nullptr;
        QLabel* logShare = nullptr;
        QLabel* unit = nullptr;
        QLabel* logUse = nullptr;
    };
    struct GroupBox {
        EditorGroup group;
        FoldingBox* box = nullptr;
    };

    const TermEdit* find(std::string_view term) const;
    QWidget* makeField(const TariffTerm& term, QWidget* parent);
    static Extended fieldValue(const TermEdit& edit);
    static NumberPrefixes fieldPrefixes(const TermEdit& edit);
    static void showValue(const TermEdit& edit, Extended value);
    // The prices' currency sign as the currency field reads it now.
    void showCurrencySigns();
    // Each folded title's count of values set.
    void showSetCounts();

    QLineEdit* m_name = nullptr;
    EscapeTakesBack* m_takeBack = nullptr;
    std::vector<TermEdit> m_edits; // one per term, in the table's order
    std::vector<GroupBox> m_groups;
    int m_fieldWidth = 0; // of the first numeric field, which every whole one takes
    char m_decimalSeparator = ',';
};

} // namespace tariff
