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
                read(path, {csvColumnsText(*chosen), m_readingAnswers.dateOrder});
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
                read(path, {m_readingAnswers.columns, chosen});
            });
    connect(m_loader, &CallLogLoader::loaded, this,
            [this](const QString& path, const std::shared_ptr<const CallLog>& log,
                   const CallZone* zone) {
                showReading(false);
                m_logAnswers = m_readingAnswers;
                TariffApplication::catchErrors([&] {
                    m_document.setCallLog(QFile::encodeName(path).toStdString(), *log, *zone);
                    m_document.setCalculatorTariff(calculatorTariff(m_decimalSeparator));
                    m_settings.setLastCallLog(path);
                    showPanel();
                });
            });
}

void CallLogController::showReading(bool reading) {
    m_reading->setValue(0);
    m_window.statusBar()->setVisible(reading);
}

void CallLogController::open(const QString& given) {
    // Absolute, so that the log can be read again after a change of zone
    // and the next dialog starts beside it.
    read(QFileInfo(given).absoluteFilePath(), {});
}

void CallLogController::read(const QString& path, const CsvAnswers& answers) {
    TariffApplication::catchErrors([&] {
        const CallZone& zone = zoneNamed(m_settings.callZone());
        showReading(true);
        m_readingAnswers = answers;
        m_loader->start(path, zone, answers);
    });
}

void CallLogController::forgetChoicesUnlessOf(const QString& path) {
    if (path == m_choiceFile)
        return;
    m_columnChoice = {};
    m_dateOrderChoice.reset();
    m_choiceFile = path;
}

void CallLogController::ask() {
    const QString path = FileDialog::instance().getOpenFileName(
        &m_window, QStringLiteral("Открыть журнал звонков"), m_settings.lastCallLog(),
        QStringLiteral("Журналы звонков (*.xml *.json *.csv);;Все файлы (*)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty())
        open(path);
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
        read(m_loader->path(), m_readingAnswers);
    else if (m_document.hasCallLog())
        read(QFile::decodeName(QByteArray::fromStdString(m_document.callLogPath())), m_logAnswers);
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

std::optional<QString> CallLogController::droppedFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    return urls.front().toLocalFile();
}

} // namespace tariff
