#pragma once

#include "core/calc/tariff_params.h"
#include "core/tariff_file/call_terms.h"
#include "core/usage/log_shares.h"
#include "gui/separators.h"

#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace tariff {

class NumericEdit;

// One tariff's name and its 13 inputs, grouped as the calculator groups them
// (general, incoming, outgoing), each in the calculator's numeric field;
// then the terms a call log is priced by: the night window and each
// direction's grace interval. With a call log loaded each share field has
// the log's value beside it.
class TariffEditor : public QWidget {
    Q_OBJECT

public:
    explicit TariffEditor(QWidget* parent = nullptr);

    void showTariff(const QString& name, const TariffParameters& params, const CallTerms& terms);
    void setSeparators(const Separators& separators);
    // The log's shares beside the share fields; none hides them.
    void showLogShares(const LogShares* shares);

    // The values as the fields read them now.
    TariffParameters params() const;
    CallTerms terms() const;
    QString name() const;

    QLineEdit* nameEdit() const { return m_name; }
    // In the order of paramFields().
    const std::array<NumericEdit*, 13>& fields() const { return m_fields; }
    // The log's value beside each field, in the same order; null beside a
    // field the log does not give.
    const std::array<QLabel*, 13>& logShareLabels() const { return m_logShares; }
    QTimeEdit* nightStartEdit() const { return m_nightStart; }
    QTimeEdit* nightEndEdit() const { return m_nightEnd; }
    QSpinBox* incomingGraceEdit() const { return m_incomingGrace; }
    QSpinBox* outgoingGraceEdit() const { return m_outgoingGrace; }

signals:
    // A field's text changed by the user, or a field was left.
    void valuesEdited();
    // The name field was left or Enter pressed in it.
    void nameEdited(const QString& name);
    // The night window or a grace interval changed by the user.
    void termsEdited();

private:
    QLineEdit* m_name = nullptr;
    std::array<NumericEdit*, 13> m_fields{};
    std::array<QLabel*, 13> m_logShares{};
    QTimeEdit* m_nightStart = nullptr;
    QTimeEdit* m_nightEnd = nullptr;
    QSpinBox* m_incomingGrace = nullptr;
    QSpinBox* m_outgoingGrace = nullptr;
    char m_decimalSeparator = ',';
};

} // namespace tariff
