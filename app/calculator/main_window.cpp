#include "app/calculator/main_window.h"

#include "app/calculator/form_layout.h"
#include "app/calculator/form_storage.h"
#include "app/calculator/save_dialog.h"
#include "core/files/full_path.h"
#include "core/results/report_writer.h"
#include "core/settings/settings_location.h"
#include "core/tariff/tariff_terms.h"
#include "gui/numeric_edit.h"
#include "gui/qt_text.h"
#include "gui/result_grid.h"
#include "gui/tariff_application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cstdlib>
#include <vector>

namespace tariff {

namespace {

QFont windowFont() {
    QFont font(qtText(formDef().fontFamily));
    font.setPixelSize(formDef().fontPixelSize);
    return font;
}

// Named after the running program, as the original was: a renamed copy
// keeps its own settings.
std::string ownSettingsFile() {
    const char* xdgConfigHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    makeSettingsFolder(settingsFolder(xdgConfigHome, home));
    return settingsFilePath(
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(), xdgConfigHome,
        home);
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), m_separators(separatorsFromEnvironment()) {
    setObjectName(qtText(formDef().name));
    setWindowTitle(qtText(formDef().caption));
    setFont(windowFont());

    // No control is anchored: a window smaller than the controls' extent
    // scrolls instead of squeezing them.
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("Client"));
    scrollArea->setWidget(client); // first, so the controls measure in the window's font
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);

    m_controls = buildForm(client, m_table, font());
    client->setFixedSize(m_controls.extent);

    const auto& chain = m_controls.tabChain;
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);

    // Qt is built without exceptions: a handler's error stops at the handler
    // and goes to the error display from there.
    connect(m_controls.calculateButton, &QPushButton::clicked, this,
            [this] { TariffApplication::catchErrors([this] { calculate(); }); });
    connect(m_controls.saveButton, &QPushButton::clicked, this,
            [this] { TariffApplication::catchErrors([this] { saveReport(); }); });
    m_controls.calculateButton->installEventFilter(this);
    m_controls.saveButton->installEventFilter(this);

    applySeparators();
    attachFormStorage(); // also places the window at its designed rectangle
}

MainWindow::~MainWindow() = default;

void MainWindow::attachFormStorage() {
    std::vector<StoredValue> values;
    for (const TariffTerm* field : storedInputTerms()) {
        NumericEdit* edit = findChild<NumericEdit*>(qtText(field->name));
        values.push_back({std::string(field->name), [edit] { return edit->value(); },
                          [edit](Extended v) { edit->setValue(v); }});
    }
    m_formStorage = std::make_unique<FormStorage>(
        this, formDef().outerRect, ownSettingsFile(), std::move(values),
        [this] { return m_separators.decimal; },
        [](const std::exception& error) {
            // Shown at once: the save at destruction comes after the event loop.
            if (auto* app = qobject_cast<TariffApplication*>(QCoreApplication::instance()))
                app->showError(QString::fromUtf8(error.what()));
        });
}

void MainWindow::showEvent(QShowEvent* event) {
    // The settings store has restored the fields already, from its filter.
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // a window restored from the taskbar is not shown anew
    TariffApplication::catchErrors([this] { showTableHeadings(); });
    m_controls.tabChain.front()->setFocus(Qt::ActiveWindowFocusReason);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        m_separators = separatorsFromEnvironment();
        applySeparators();
    }
    QWidget::changeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Buttons that are not the default still press on Enter while focused.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::applySeparators() {
    for (const ParamInput& field : m_controls.fields)
        field.edit->setSeparators(m_separators);
}

void MainWindow::showTableHeadings() {
    m_table.fillHeadings();
    m_controls.grid->refresh();
}

void MainWindow::calculate() {
    TariffParameters params;
    for (const ParamInput& field : m_controls.fields)
        field.param->valueIn(params) = field.edit->value();
    // The repaint comes after the handler, so it shows the rows done before
    // a failure as well.
    m_controls.grid->refresh();
    m_table.calculate(params, m_separators.decimal);
}

void MainWindow::saveReport() {
    // Kept until the save and its message are done: tearing the dialog down
    // (its file system model and threads) takes longer than the save.
    SaveDialog dialog(this);
    if (!dialog.ask(m_saveFileName))
        return;
    const QString& name = m_saveFileName;

    const std::string fileName = QFile::encodeName(name).toStdString();
    writeReport(m_table, fileName);
    QMessageBox message(QMessageBox::Information, QStringLiteral("Information"),
                        QStringLiteral("Записан файл ") +
                            QFile::decodeName(QByteArray::fromStdString(fullPath(fileName))),
                        QMessageBox::Ok);
    message.setObjectName(QStringLiteral("InformationMessage"));
    message.exec();
}

} // namespace tariff
