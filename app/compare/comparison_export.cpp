#include "app/compare/comparison_export.h"

#include "app/compare/comparison_file.h"
#include "app/compare/comparison_print.h"
#include "app/compare/comparison_window.h"
#include "app/compare/cost_chart.h"
#include "app/compare/file_suffix.h"
#include "core/calc/error.h"
#include "core/document/comparison_document.h"
#include "core/files/file_replace.h"
#include "core/formats/comparison_formats.h"
#include "core/formats/usage_formats.h"
#include "core/formats/usage_lines.h"
#include "core/formats/usage_months.h"
#include "gui/file_dialog.h"
#include "gui/qt_text.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <string>
#include <string_view>

namespace tariff {

ComparisonExport::ComparisonExport(QWidget& window, const ComparisonDocument& document,
                                   const ComparisonFile& file, char decimalSeparator)
    : m_window(window), m_document(document), m_file(file), m_decimalSeparator(decimalSeparator) {}

// Asked before the file name: an export without a tariff would be an empty
// chart or a table of empty rows.
void ComparisonExport::refuseEmpty() const {
    if (m_document.tariffs().empty())
        throw Error("В сравнении нет ни одного тарифа, экспортировать нечего");
}

QString ComparisonExport::askName(const QString& caption, const QString& type,
                                  const QString& suffix) const {
    // The question whether to replace a file is the window's own (titled as
    // the window), after the refusals.
    const QString path = FileDialog::instance().getSaveFileName(
        &m_window, caption, proposedFileName(m_file.folder(), m_file.displayName(), suffix),
        QStringLiteral("%1 (*.%2)").arg(type, suffix), nullptr,
        QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return path;
    const QString named = withDefaultSuffix(path, suffix);
    // Before any question: the session's own files are never replaced.
    m_document.refuseExportTo(QFile::encodeName(named).toStdString());
    return mayReplace(&m_window, named) ? named : QString();
}

void ComparisonExport::exportChart(const ShownComparison& shown, ChartFormat format) {
    refuseEmpty();
    const bool svg = format == ChartFormat::svg;
    const QString path = askName(QStringLiteral("Экспорт графика"),
                                 svg ? QStringLiteral("SVG") : QStringLiteral("PNG"),
                                 svg ? QStringLiteral("svg") : QStringLiteral("png"));
    if (path.isEmpty())
        return;
    CostChart picture;
    showOffScreen(shown, picture);
    // The picture says the usage its costs are of.
    const QString profile = qtText(usageProfileText(shown.comparison.profile()));
    writeChartPicture(picture, shown.comparison,
                      profile.isEmpty() ? title() : title() + QStringLiteral(" (%1)").arg(profile),
                      format, path);
    emit written(QStringLiteral("График записан в файл «%1».").arg(path));
}

// Drawn anew off the screen, so a picture's size is not the window's.
void ComparisonExport::showOffScreen(const ShownComparison& shown, CostChart& picture) const {
    picture.showComparison(shown.comparison, shown.currency, shown.range.from, shown.range.to,
                           m_decimalSeparator, m_document.usage());
}

QString ComparisonExport::title() const {
    const QString title = QString::fromUtf8(ComparisonWindow::kTitle);
    return m_file.path().isEmpty() ? title : title + QStringLiteral(" — ") + m_file.displayName();
}

bool ComparisonExport::printTo(const ShownComparison& shown, QPagedPaintDevice& device) const {
    PrintedComparison printed{
        shown.comparison, shown.currency, m_decimalSeparator, title(), {}, {}};
    if (const std::string profile = usageProfileText(shown.comparison.profile()); !profile.empty())
        printed.before << qtText(profile) << QString();
    if (const UsageReport* usage = m_document.usage()) {
        printed.before << QStringLiteral("Мои звонки");
        for (const std::string& line : usageSummaryLines(*usage, m_decimalSeparator))
            printed.before << qtText(line);
        printed.before << qtText(cheapestSentence(
            usage->tariffs, shown.currency, m_decimalSeparator, m_document.calculatorTariff()));
        if (m_document.sharesFromLog())
            printed.before << QStringLiteral(
                "Стоимость на графике и в таблице — с долями из журнала звонков («Вид → Доли из "
                "журнала»).");
        printed.before << QString();
        if (usage->billingDay) {
            printed.months = qtText(monthsText(*usage, shown.currency, m_decimalSeparator))
                                 .split(QLatin1Char('\n'));
            // The text starts with an empty line and ends with a line's end.
            printed.months.removeAll(QString());
        }
    }
    CostChart picture;
    showOffScreen(shown, picture);
    return printComparison(device, picture, printed);
}

void ComparisonExport::print(const ShownComparison& shown) {
    if (m_document.tariffs().empty())
        throw Error("В сравнении нет ни одного тарифа, печатать нечего");
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title());
    QPrintDialog dialog(&printer, &m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printTo(shown, printer))
        throw Error("Напечатать не удалось");
    emit written(
        printer.outputFileName().isEmpty()
            ? QStringLiteral("Сравнение отправлено на печать (%1).").arg(printer.printerName())
            : QStringLiteral("Сравнение записано в файл «%1».").arg(printer.outputFileName()));
}

void ComparisonExport::exportPdf(const ShownComparison& shown) {
    refuseEmpty();
    const QString path =
        askName(QStringLiteral("Экспорт в PDF"), QStringLiteral("PDF"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        pdf.setTitle(title());
        pdf.setCreator(QString::fromUtf8(ComparisonWindow::kTitle));
        if (!printTo(shown, pdf))
            throwUnableToWrite(QFile::encodeName(path).toStdString());
    }
    // Written whole or not at all, as every export.
    exportBytes(path, bytes);
    emit written(QStringLiteral("Сравнение записано в файл «%1».").arg(path));
}

void ComparisonExport::exportTable(const ShownComparison& shown) {
    refuseEmpty();
    const QString path =
        askName(QStringLiteral("Экспорт таблицы"), QStringLiteral("CSV"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    QByteArray csv;
    const OutputSink sink = [&](std::string_view bytes) {
        csv.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    };
    const UsageReport* usage = m_document.usage();
    if (shown.months && usage != nullptr && usage->billingDay)
        writeUsageCsv(*usage, shown.currency, m_decimalSeparator, sink);
    else if (usage != nullptr)
        writeComparisonCsvWithUsage(shown.comparison, *usage, m_document.sharesFromLog(),
                                    shown.currency, m_decimalSeparator, sink);
    else
        writeComparisonCsv(shown.comparison, shown.currency, m_decimalSeparator, sink);
    exportBytes(path, csv);
    emit written(QStringLiteral("Таблица записана в файл «%1».").arg(path));
}

} // namespace tariff
