#pragma once

#include "core/call_log/date_order.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QButtonGroup;
class QDialogButtonBox;
class QRadioButton;

namespace tariff {

// «Порядок дат»: a CSV log whose dates read two ways (01/09/2026) and never
// show which, its order chosen by the user from the file's first such date
// read each way; only that date's text is shown, never its time or anything
// else of a row of calls. Day first or month first: a date with the year
// last cannot be read year first. OK only once an order is chosen.
class DateOrderDialog : public QDialog {
    Q_OBJECT

public:
    // date: the first two-way date's text; chosen: an earlier choice to
    // show again.
    DateOrderDialog(const QString& fileName, const QString& date, std::optional<DateOrder> chosen,
                    QWidget* parent);

    std::optional<DateOrder> chosen() const;
    // The button of an order; null for one the dialog does not offer.
    QRadioButton* button(DateOrder order) const;

private:
    void enableOk();

    std::array<QRadioButton*, 2> m_buttons{};
    QButtonGroup* m_group = nullptr;
    QDialogButtonBox* m_box = nullptr;
};

// Asks with the dialog: the order chosen, nothing when cancelled.
std::optional<DateOrder> askDateOrder(QWidget* parent, const QString& fileName, const QString& date,
                                      std::optional<DateOrder> chosen);

} // namespace tariff
