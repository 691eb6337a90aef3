#pragma once

#include "app/compare/chart_export.h"
#include "app/compare/currency.h"
#include "core/chart/minutes_range.h"

#include <QObject>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace tariff {

class ComparisonDocument;
class ComparisonFile;
class CostChart;
class TariffComparison;

// The comparison as the window shows it: what exports and printouts show.
struct ShownComparison {
    const TariffComparison& comparison;
    Currency currency;
    MinutesRange range;
    // «По месяцам» is the view in front: the table exported is the months'.
    bool months = false;
};

// The comparison out of the window: the chart as a PNG or SVG picture, the
// table as CSV (with «По месяцам» in front, the tariffs and their months as
// `tariff-report usage --format csv` writes them), and the chart with the
// texts (the months' table too, when the logs price plan tariffs by months)
// on pages, printed or as a PDF file. Each asks for its file, proposing the comparison's name with
// the type's extension beside the comparison's file, or its printer, and refuses a comparison
// without tariffs; errors are thrown as Error. What was written, and where, it tells by written().
class ComparisonExport : public QObject {
    Q_OBJECT

public:
    ComparisonExport(QWidget& window, const ComparisonDocument& document,
                     const ComparisonFile& file, char decimalSeparator);

    void exportChart(const ShownComparison& shown, ChartFormat format);
    void exportTable(const ShownComparison& shown);
    void exportPdf(const ShownComparison& shown);
    // Ctrl+P through the print dialog: the same pages as exportPdf, on the
    // paper the dialog chose.
    void print(const ShownComparison& shown);

signals:
    // A sentence for the window's message bar.
    void written(const QString& notice);

private:
    void refuseEmpty() const;
    // The name of the file to export to, with the type's extension when the
    // name has none; a file of the session refused, replacing another asked
    // about (mayReplace); "" when cancelled.
    QString askName(const QString& caption, const QString& type, const QString& suffix) const;
    // The chart as shown, into a chart of its own for a file or a printout.
    void showOffScreen(const ShownComparison& shown, CostChart& picture) const;
    // The title of a picture or a printout: the window's and the file's name.
    QString title() const;
    bool printTo(const ShownComparison& shown, QPagedPaintDevice& device) const;

    QWidget& m_window;
    const ComparisonDocument& m_document;
    const ComparisonFile& m_file;
    char m_decimalSeparator;
};

} // namespace tariff
