#pragma once

#include "calc/tariff_params.h"
#include "window/separators.h"

#include <QString>
#include <QWidget>

#include <array>

class QLineEdit;

namespace tariff {

class NumericEdit;

// One tariff's name and its 13 inputs, grouped as the calculator groups them
// (general, incoming, outgoing), each in the calculator's numeric field.
class TariffEditor : public QWidget {
    Q_OBJECT

public:
    explicit TariffEditor(QWidget* parent = nullptr);

    void showTariff(const QString& name, const TariffParameters& params);
    void setSeparators(const Separators& separators);

    // The values as the fields read them now.
    TariffParameters params() const;
    QString name() const;

    QLineEdit* nameEdit() const { return m_name; }
    // In the order of paramFields().
    const std::array<NumericEdit*, 13>& fields() const { return m_fields; }

signals:
    // A field's text changed by the user, or a field was left.
    void valuesEdited();
    // The name field was left or Enter pressed in it.
    void nameEdited(const QString& name);

private:
    QLineEdit* m_name = nullptr;
    std::array<NumericEdit*, 13> m_fields{};
};

} // namespace tariff
