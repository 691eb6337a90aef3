#pragma once

#include "core/call_log/csv_columns.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>

class QComboBox;
class QDialogButtonBox;

namespace tariff {

// «Столбцы журнала»: a CSV log whose columns were not found by their
// headings, named by the user from the file's headings (never a row of
// calls): which column holds the start, the duration, the direction... as
// the command line's --columns names them. OK only once the start, the
// duration (or the end) and the direction are named.
class ColumnsDialog : public QDialog {
    Q_OBJECT

public:
    // why: the reader's message; headings: the file's, in their order;
    // chosen: an earlier choice to show again.
    ColumnsDialog(const QString& fileName, const QString& why, const QStringList& headings,
                  const std::array<std::string, kCsvColumnCount>& chosen, QWidget* parent);

    // The heading chosen for each column, "" for none.
    std::array<std::string, kCsvColumnCount> chosen() const;
    // The same as --columns writes it.
    std::string columnsText() const { return csvColumnsText(chosen()); }

    // The box of a column; null for one the dialog does not ask for.
    QComboBox* box(CsvColumn column) const { return m_boxes[static_cast<std::size_t>(column)]; }

private:
    void enableOk();

    std::array<QComboBox*, kCsvColumnCount> m_boxes{};
    QDialogButtonBox* m_buttons = nullptr;
};

// Asks with the dialog: the heading chosen for each column, nothing when
// cancelled.
std::optional<std::array<std::string, kCsvColumnCount>>
askCsvColumns(QWidget* parent, const QString& fileName, const QString& why,
              const QStringList& headings, const std::array<std::string, kCsvColumnCount>& chosen);

} // namespace tariff
