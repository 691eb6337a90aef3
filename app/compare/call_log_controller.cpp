#include "app/compare/call_log_controller.h"

#include "app/compare/calculator_tariff.h"
#include "app/compare/calls_panel.h"
#include "app/compare/columns_dialog.h"
#include "app/compare/date_order_dialog.h"
#include "app/compare/pane_pair.h"
#include "app/compare/window_settings.h"
#include "app/compare/zone_dialog.h"
#include "core/calc/error.h"
#include "core/document/comparison_document.h"
#include "core/usage/call_zone.h"
#include "core/usage/input_kind.h"
#include "core/usage/tariff_plan_terms.h"
#include "gui/file_dialog.h"
#include "gui/tariff_application.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QUrl>

#include <cstdlib>
#include <memory>

namespace tariff {

namespace {

// The zone kept ("" for the system's: TZ's, else /etc/localtime's); an
// unknown name is an Error with its message.
const CallZone& zoneNamed(const QString& named) {
    return callZone(named.isEmpty() ? std::nullopt : std::optional(named.toStdString()),
                    std::getenv("TZ"));
}

} // namespace

CallLogController::CallLogController(QMainWindow& window, WindowSettings& settings,
                                     ComparisonDocument& document, PanePair& chartArea,
                                     char decimalSeparator)
    : QObject(&window), m_window(window), m_settings(settings), m_document(document),
      m_chartArea(chartArea), m_decimalSeparator(decimalSeparator) {
    connect(&m_chartArea, &PanePair::chosen, this, [this](int part) {
        if (m_chartArea.oneAtATime())
            m_settings.setCallsPanelShown(part == 1);
        emit panelShownChanged();
    });
    connect(&m_chartArea, &PanePair::arranged, this, &CallLogController::panelShownChanged);
    m_loader = new CallLogLoader(this);
    m_reading = new QProgressBar(&window);
    m_reading->setObjectName(QStringLiteral("CallLogProgress"));
    m_reading->setRange(0, 1000);
    m_reading->setFormat(QStringLiteral("Чтение журнала звонков: %p %"));
    m_cancelReading = new QPushButton(QStringLiteral("Отменить (Esc)"), &window);
    m_cancelReading->setObjectName(QStringLiteral("CancelCallLog"));
    QStatusBar* status = window.statusBar();
    status->addPermanentWidget(m_reading, 1);
    status->addPermanentWidget(m_cancelReading);
    status->hide();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_cancelReading);
    escape->setContext(Qt::WindowShortcut);
    escape->setWhatsThis(QStringLiteral("прервать чтение журнала звонков"));
    connect(escape, &QShortcut::activated, m_loader, &CallLogLoader::cancel);
    connect(m_cancelReading, &QPushButton::clicked, m_loader, &CallLogLoader::cancel);
    connect(m_loader, &CallLogLoader::progressed, m_reading, &QProgressBar::setValue);
    connect(m_loader, &CallLogLoader::stopped, this, [this] { showReading(false); });
    connect(m_loader, &CallLogLoader::failed, this, [this](const QString& message) {
        showReading(false);
        TariffApplication::catchErrors([&] { throw Error(message.toStdString()); });
    });
    connect(m_loader, &CallLogLoader::columnsUnknown, this,
            [this](const QString& path, const QString& why, const QStringList& headings) {
                showReading(false);
                forgetChoicesUnlessOf(path);
                const auto chosen = askCsvColumns(&m_window, QFileInfo(path).fileName(), why,
                                                  headings, m_columnChoice);
                if (!chosen)
                    return;
                m_columnChoice = *chosen;
                const std::optional<DateOrder> order =
                    m_readingAnswers.path == path ? m_readingAnswers.dateOrder : std::nullopt;
                read(m_readingPaths, {path, csvColumnsText(*chosen), order});
            });
    // With columns just named, the dates are read only now: this question
    // may follow the columns dialog.
    connect(m_loader, &CallLogLoader::dateOrderUnknown, this,
            [this](const QString& path, const QString& date) {
                showReading(false);
                forgetChoicesUnlessOf(path);
                const auto chosen =
                    askDateOrder(&m_window, QFileInfo(path).fileName(), date, m_dateOrderChoice);
                if (!chosen)
                    return;
                m_dateOrderChoice = chosen;
                const std::string columns =
                    m_readingAnswers.path == path ? m_readingAnswers.columns : std::string();
                read(m_readingPaths, {path, columns, chosen});
            });
    connect(m_loader, &CallLogLoader::loaded, this,
            [this](const std::shared_ptr<const LoadedLogs>& logs, const CallZone* zone) {
                showReading(false);
                m_logAnswers = m_readingAnswers;
                TariffApplication::catchErrors([&] {
                    m_document.setLogs(logs, *zone);
                    m_document.setCalculatorTariff(calculatorTariff(m_decimalSeparator));
                    if (!logs->callLogPaths.empty())
                        m_settings.setLastCallLog(QFile::decodeName(
                            QByteArray::fromStdString(logs->callLogPaths.front())));
                    showPanel();
                });
                // The tariffs may have changed their free numbers meanwhile.
                tariffsChanged();
            });
}

void CallLogController::showReading(bool reading) {
    m_reading->setValue(0);
    m_window.statusBar()->setVisible(reading);
}

void CallLogController::open(const QStringList& given) {
    // Absolute, so that the logs can be read again after a change of zone
    // and the next dialog starts beside them.
    QStringList paths;
    for (const QString& path : given)
        if (!paths.contains(QFileInfo(path).absoluteFilePath()))
            paths << QFileInfo(path).absoluteFilePath();
    if (paths.isEmpty())
        return;
    TariffApplication::catchErrors([&] {
        // SMS backups alone come with the calls already loaded.
        bool smsOnly = true;
        for (const QString& path : paths) {
            try {
                smsOnly = smsOnly && inputKindOfFile(QFile::encodeName(path).toStdString()) ==
                                         InputKind::SmsBackup;
            } catch (const Error& error) {
                throw Error(error.message() + ": " + path.toStdString());
            }
        }
        if (smsOnly && m_document.logs() != nullptr && !m_document.logs()->callLogPaths.empty()) {
            QStringList all = loadedPaths();
            for (const QString& path : paths)
                if (!all.contains(path))
                    all << path;
            read(all, m_logAnswers);
        } else {
            read(paths, {});
        }
    });
}

void CallLogController::read(const QStringList& paths, const CsvAnswers& answers) {
    TariffApplication::catchErrors([&] {
        const CallZone& zone = zoneNamed(m_settings.callZone());
        showReading(true);
        m_readingAnswers = answers;
        m_readingPaths = paths;
        m_loader->start(paths, zone, answers, freeNumberLists(m_document.tariffs()));
    });
}

QStringList CallLogController::loadedPaths() const {
    QStringList paths;
    if (const LoadedLogs* logs = m_document.logs())
        for (const std::string& path : logs->paths())
            paths << QFile::decodeName(QByteArray::fromStdString(path));
    return paths;
}

void CallLogController::tariffsChanged() {
    const LoadedLogs* logs = m_document.logs();
    if (logs == nullptr || m_loader->reading() ||
        freeNumberLists(m_document.tariffs()) == logs->freeNumberLists)
        return;
    read(loadedPaths(), m_logAnswers);
}

void CallLogController::forgetChoicesUnlessOf(const QString& path) {
    if (path == m_choiceFile)
        return;
    m_columnChoice = {};
    m_dateOrderChoice.reset();
    m_choiceFile = path;
}

void CallLogController::ask() {
    const QStringList paths = FileDialog::instance().getOpenFileNames(
        &m_window, QStringLiteral("Открыть журналы звонков и SMS"), m_settings.lastCallLog(),
        QStringLiteral("Журналы звонков и резервные копии SMS (*.xml *.json *.csv);;"
                       "Все файлы (*)"),
        nullptr, QFileDialog::DontUseNativeDialog);
    if (!paths.isEmpty())
        open(paths);
}

void CallLogController::chooseZone() {
    const std::optional<QString> chosen = askCallZoneName(&m_window, m_settings.callZone());
    if (!chosen)
        return;
    // An unknown name stops here, with its message, and changes nothing.
    zoneNamed(*chosen);
    m_settings.setCallZone(*chosen);
    // The hours, days and night calls are the zone's: the log is read again,
    // or the one being read (placed in the old zone) from its start.
    if (m_loader->reading())
        read(m_loader->paths(), m_readingAnswers);
    else if (m_document.hasCallLog())
        read(loadedPaths(), m_logAnswers);
}

void CallLogController::close() {
    m_loader->cancel();
    m_document.closeCallLog();
    showPanel();
}

// Made with the first call log: most comparisons never show it, and its
// hour chart is a chart of its own to build.
void CallLogController::showPanel() {
    if (const UsageReport* usage = m_document.usage()) {
        if (m_panel == nullptr) {
            m_panel = new CallsPanel(&m_chartArea);
            m_chartArea.setSecond(m_panel);
        }
        m_panel->showUsage(*usage, m_decimalSeparator);
        // Only the files' names: nothing of what they hold.
        QStringList callLogs;
        QStringList smsBackups;
        if (const LoadedLogs* logs = m_document.logs()) {
            for (const std::string& path : logs->callLogPaths)
                callLogs
                    << QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
            for (const std::string& path : logs->smsBackupPaths)
                smsBackups
                    << QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
        }
        m_panel->showFiles(callLogs, smsBackups);
        m_chartArea.setCurrent(m_settings.callsPanelShown() ? 1 : 0);
        m_chartArea.setSecondShown(true);
    } else {
        m_chartArea.setSecondShown(false);
    }
    emit changed();
}

bool CallLogController::panelShown() const {
    return m_chartArea.sideBySide() || (m_chartArea.oneAtATime() && m_chartArea.current() == 1);
}

void CallLogController::setPanelShown(bool shown) {
    if (!m_chartArea.oneAtATime())
        return;
    m_settings.setCallsPanelShown(shown);
    m_chartArea.setCurrent(shown ? 1 : 0);
    emit panelShownChanged();
}

void CallLogController::showNightWindow(const CallTerms* terms) {
    if (m_panel == nullptr)
        return;
    if (terms != nullptr)
        m_panel->setNightWindow(*terms);
    else
        m_panel->clearNightWindow();
}

QStringList CallLogController::droppedFiles(const QMimeData& data) {
    QStringList files;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

} // namespace tariff
