#include "app/compare/comparison_window.h"

#include "app/compare/break_even_list.h"
#include "app/compare/call_log_loader.h"
#include "app/compare/calls_panel.h"
#include "app/compare/chart_export.h"
#include "app/compare/comparison_file.h"
#include "app/compare/comparison_history.h"
#include "app/compare/comparison_print.h"
#include "app/compare/cost_chart.h"
#include "app/compare/file_suffix.h"
#include "app/compare/help_panel.h"
#include "app/compare/help_text.h"
#include "app/compare/levels_table.h"
#include "app/compare/menu_keys.h"
#include "app/compare/my_calls_label.h"
#include "app/compare/ranges_label.h"
#include "app/compare/stored_placement.h"
#include "app/compare/tariff_colours.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "app/compare/zone_dialog.h"
#include "core/calc/error.h"
#include "core/files/file_replace.h"
#include "core/formats/comparison_formats.h"
#include "core/formats/usage_lines.h"
#include "core/tariff_file/tariff_file.h"
#include "core/usage/call_zone.h"
#include "gui/file_dialog.h"
#include "gui/numeric_edit.h"
#include "gui/qt_text.h"
#include "gui/tariff_application.h"
#include "version/version.h"

#include <QAction>
#include <QActionGroup>
#include <QBuffer>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimeEdit>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cstdlib>
#include <functional>
#include <initializer_list>

namespace tariff {

namespace {

// Runs a command; an error ends it and goes to the error display.
template <typename Work> void guarded(Work&& work) {
    TariffApplication::catchErrors(std::forward<Work>(work));
}

// The files a comparison is never saved over.
std::vector<std::string> settingsFiles() {
    return {QFile::encodeName(WindowSettings::calculatorFile()).toStdString(),
            QFile::encodeName(WindowSettings::ownFile()).toStdString()};
}

// The tariff the calculator last kept; nothing when it has kept none or its
// file cannot be read (the comparison then names no saving against it).
std::optional<NamedTariff> calculatorTariff(char decimalSeparator) {
    try {
        TariffFileContents contents = readTariffFile(
            QFile::encodeName(WindowSettings::calculatorFile()).toStdString(), decimalSeparator);
        if (!contents.tariffs.empty())
            return std::move(contents.tariffs.front());
    } catch (const Error&) {
    }
    return std::nullopt;
}

// The undo step of a tariff moved, by keys, the menu or a drag.
const char* const kMoveStep = "Переместить тариф";

int listRow(std::size_t index) {
    return index == ComparisonDocument::kNone ? -1 : static_cast<int>(index);
}

QAction* menuCommand(QMenu* menu, const QString& text, const QKeySequence& key, QObject* receiver,
                     std::function<void()> slot) {
    QAction* action = menu->addAction(text);
    action->setShortcut(key);
    QObject::connect(action, &QAction::triggered, receiver,
                     [slot = std::move(slot)] { guarded(slot); });
    return action;
}

// The pane of the hint and, once there is a tariff, the editor. Its width is
// the editor's from the start (about 47 digits: the fields, their units and
// the labels on one or two lines), so nothing moves when the editor comes.
class EditorPane : public QStackedWidget {
public:
    using QStackedWidget::QStackedWidget;

    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(QString(47, QLatin1Char('0'))),
                QStackedWidget::sizeHint().height()};
    }
};

} // namespace

ComparisonWindow::ComparisonWindow(QWidget* parent)
    : QMainWindow(parent), m_separators(separatorsFromEnvironment()),
      m_document(settingsFiles(), m_separators.decimal) {
    setObjectName(QStringLiteral("ComparisonWindow"));
    m_currency = m_settings.currency();
    m_file = std::make_unique<ComparisonFile>(this, m_settings, m_document);
    m_placement = std::make_unique<StoredPlacement>(this, m_settings, QSize(1000, 650));
    m_history = new ComparisonHistory(m_document, this);
    connect(m_history, &ComparisonHistory::restored, this,
            [this](std::size_t current) { showDocument(current); });
    createLayout();
    createCallLogParts();
    createActions();
    connect(m_file.get(), &ComparisonFile::recentFileChosen, this, [this](const QString& path) {
        guarded([this, &path] {
            if (mayDiscard())
                openFile(path);
        });
    });
    refresh();
    updateTitle();
}

// The children outlive this part of the window while QWidget deletes them, and
// a field losing its focus then still signals an edit: cut every connection
// to this window first, so no handler runs on a half-destroyed window.
ComparisonWindow::~ComparisonWindow() {
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void ComparisonWindow::createLayout() {
    auto* splitter = new QSplitter(Qt::Horizontal, this);

    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    m_list = new TariffList(left);
    m_list->setMaximumHeight(160);
    leftLayout->addWidget(m_list);
    // Until there is a tariff the pane says how to add one; the editor is
    // made with the first tariff (its 40 widgets are a good part of the work
    // of showing the window).
    m_editorPane = new EditorPane(left);
    m_noTariffs = new QLabel(m_editorPane);
    m_noTariffs->setObjectName(QStringLiteral("NoTariffs"));
    m_noTariffs->setTextFormat(Qt::PlainText);
    m_noTariffs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_noTariffs->setMargin(8);
    m_noTariffs->setForegroundRole(QPalette::PlaceholderText);
    m_editorPane->addWidget(m_noTariffs);
    leftLayout->addWidget(m_editorPane, 1);

    auto* right = new QSplitter(Qt::Vertical, splitter);
    auto* chartPane = new QWidget(right);
    auto* chartLayout = new QVBoxLayout(chartPane);
    auto* rangeRow = new QHBoxLayout;
    m_from = new QSpinBox(chartPane);
    m_to = new QSpinBox(chartPane);
    for (QSpinBox* box : {m_from, m_to}) {
        box->setSingleStep(100);
        box->setSuffix(QStringLiteral(" мин"));
        // The range changes when a number is complete (Enter, leaving the
        // box, a step), not at each digit: "1500" typed into «до» would pass
        // 1 on the way and take «от» along.
        box->setKeyboardTracking(false);
        box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    }
    m_from->setRange(0, MinutesRange::kMax - 1);
    m_to->setRange(1, MinutesRange::kMax);
    m_from->setObjectName(QStringLiteral("MinutesFrom"));
    m_from->setAccessibleName(QStringLiteral("График от, минут"));
    m_to->setObjectName(QStringLiteral("MinutesTo"));
    m_to->setAccessibleName(QStringLiteral("График до, минут"));
    m_range = m_settings.minutesRange();
    m_from->setValue(m_range.from);
    m_to->setValue(m_range.to);
    auto* fromLabel = new QLabel(QStringLiteral("Г&рафик от"), chartPane);
    fromLabel->setBuddy(m_from);
    auto* toLabel = new QLabel(QStringLiteral("д&о"), chartPane);
    toLabel->setBuddy(m_to);
    rangeRow->addWidget(fromLabel);
    rangeRow->addWidget(m_from);
    rangeRow->addWidget(toLabel);
    rangeRow->addWidget(m_to);
    rangeRow->addStretch(1);
    chartLayout->addLayout(rangeRow);
    m_chart = new CostChart(chartPane);
    m_chart->setMinimumHeight(300);
    chartLayout->addWidget(m_chart, 1);
    m_ranges = new RangesLabel(chartPane);
    chartLayout->addWidget(m_ranges);
    m_myCalls = new MyCallsLabel(chartPane);
    chartLayout->addWidget(m_myCalls);
    // Below the chart: the levels, and beside them every pair's break-even.
    auto* below = new QSplitter(Qt::Horizontal, right);
    m_table = new LevelsTable(below);
    auto* breakEvensPane = new QWidget(below);
    auto* breakEvensLayout = new QVBoxLayout(breakEvensPane);
    breakEvensLayout->setContentsMargins(0, 0, 0, 0);
    auto* breakEvensLabel = new QLabel(QStringLiteral("Точки &безубыточности:"), breakEvensPane);
    m_breakEvens = new BreakEvenList(breakEvensPane);
    breakEvensLabel->setBuddy(m_breakEvens);
    breakEvensLayout->addWidget(breakEvensLabel);
    breakEvensLayout->addWidget(m_breakEvens, 1);
    below->setStretchFactor(0, 3);
    below->setStretchFactor(1, 1);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { showCurrent(); });
    connect(m_from, &QSpinBox::valueChanged, this,
            [this](int from) { setMinutesRange(withFrom(m_range, from)); });
    connect(m_to, &QSpinBox::valueChanged, this,
            [this](int to) { setMinutesRange(withTo(m_range, to)); });
}

void ComparisonWindow::setMinutesRange(MinutesRange range) {
    m_range = range;
    {
        const QSignalBlocker quietFrom(m_from);
        const QSignalBlocker quietTo(m_to);
        m_from->setValue(range.from);
        m_to->setValue(range.to);
    }
    m_settings.setMinutesRange(range);
    refresh();
}

// Shortcuts stay clear of the line edits' own Ctrl keys (Ctrl+E, Ctrl+K,
// Ctrl+D edit the text on X11), so they work from any field.
void ComparisonWindow::createActions() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    menuCommand(file, QStringLiteral("&Новое сравнение"), QKeySequence::New, this,
                [this] { newComparison(); });
    QAction* openCommand = menuCommand(file, QStringLiteral("&Открыть…"), QKeySequence::Open, this,
                                       [this] { open(); });
    file->addMenu(m_file->recentMenu());
    menuCommand(file, QStringLiteral("&Добавить тарифы из файла…"),
                QKeySequence(Qt::CTRL | Qt::Key_I), this, [this] {
                    const QString path =
                        m_file->askForFile(QStringLiteral("Добавить тарифы из файла"));
                    if (!path.isEmpty())
                        addFromFile(path);
                });
    QAction* calculatorCommand = menuCommand(
        file, QStringLiteral("Из &калькулятора"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K),
        this, [this] { addFromFile(WindowSettings::calculatorFile()); });
    file->addSeparator();
    menuCommand(file, QStringLiteral("Открыть &журнал звонков…"),
                QKeySequence(Qt::CTRL | Qt::Key_L), this, [this] { askCallLog(); });
    m_closeCallLog = menuCommand(file, QStringLiteral("&Закрыть журнал"), QKeySequence(), this,
                                 [this] { closeCallLog(); });
    m_closeCallLog->setEnabled(false);
    file->addSeparator();
    menuCommand(file, QStringLiteral("&Сохранить"), QKeySequence::Save, this,
                [this] { save(false); });
    // Spelled out: X11 without a desktop's key scheme binds nothing to SaveAs.
    menuCommand(file, QStringLiteral("Со&хранить как…"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this, [this] { save(true); });
    file->addSeparator();
    menuCommand(file, QStringLiteral("Экспорт графика в P&NG…"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), this,
                [this] { exportChart(ChartFormat::png); });
    menuCommand(file, QStringLiteral("Экспорт графика в S&VG…"),
                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), this,
                [this] { exportChart(ChartFormat::svg); });
    menuCommand(file, QStringLiteral("Экспорт &таблицы в CSV…"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this, [this] { exportTable(); });
    menuCommand(file, QStringLiteral("Экспорт в P&DF…"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), this, [this] { exportPdf(); });
    menuCommand(file, QStringLiteral("Пе&чать…"), QKeySequence::Print, this, [this] { print(); });
    file->addSeparator();
    menuCommand(file, QStringLiteral("В&ыход"), QKeySequence::Quit, this, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Правка"));
    QAction* undoCommand = menuCommand(edit, QStringLiteral("&Отменить"), QKeySequence::Undo, this,
                                       [this] { undo(); });
    undoCommand->setObjectName(QStringLiteral("Undo"));
    QAction* redoCommand =
        menuCommand(edit, QStringLiteral("&Повторить"),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this, [this] { redo(); });
    redoCommand->setObjectName(QStringLiteral("Redo"));
    undoCommand->setEnabled(false);
    redoCommand->setEnabled(false);
    connect(&m_history->stack(), &QUndoStack::canUndoChanged, undoCommand, &QAction::setEnabled);
    connect(&m_history->stack(), &QUndoStack::canRedoChanged, redoCommand, &QAction::setEnabled);

    QMenu* tariffMenu = menuBar()->addMenu(QStringLiteral("&Тариф"));
    QAction* addCommand =
        menuCommand(tariffMenu, QStringLiteral("&Добавить"), QKeySequence(Qt::CTRL | Qt::Key_T),
                    this, [this] { addTariff(); });
    m_needTariff.push_back(menuCommand(tariffMenu, QStringLiteral("Ду&блировать"),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), this,
                                       [this] { duplicateTariff(); }));
    m_needTariff.push_back(menuCommand(tariffMenu, QStringLiteral("&Переименовать"),
                                       QKeySequence(Qt::Key_F2), this, [this] { renameTariff(); }));
    // Delete removes a tariff only from the list: in a field it deletes text.
    m_remove = menuCommand(tariffMenu, QStringLiteral("&Удалить"), QKeySequence::Delete, this,
                           [this] { removeTariff(); });
    m_remove->setShortcutContext(Qt::WidgetShortcut);
    m_list->addAction(m_remove);
    m_needTariff.push_back(m_remove);
    m_needTariff.push_back(menuCommand(tariffMenu, QStringLiteral("&Выше"),
                                       QKeySequence(Qt::CTRL | Qt::Key_Up), this,
                                       [this] { moveTariff(-1); }));
    m_needTariff.push_back(menuCommand(tariffMenu, QStringLiteral("&Ниже"),
                                       QKeySequence(Qt::CTRL | Qt::Key_Down), this,
                                       [this] { moveTariff(1); }));
    auto* toList = menuCommand(tariffMenu, QStringLiteral("К &списку тарифов"),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), this,
                               [this] { m_list->setFocus(Qt::ShortcutFocusReason); });
    // The list's context menu: the tariff commands but the one to the list.
    m_listMenu = new QMenu(m_list);
    m_listMenu->setObjectName(QStringLiteral("TariffListMenu"));
    for (QAction* action : tariffMenu->actions())
        if (action != toList)
            m_listMenu->addAction(action);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_listMenu->popup(m_list->viewport()->mapToGlobal(at)); });
    connect(m_list, &TariffList::dragged, this,
            [this](int from, int to) { guarded([&] { applyDrag(from, to); }); });

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Вид"));
    auto* currencies = new QActionGroup(this);
    m_usd = menuCommand(view, QStringLiteral("В &долларах"), QKeySequence(Qt::CTRL | Qt::Key_1),
                        this, [] {});
    m_rub = menuCommand(view, QStringLiteral("В &рублях"), QKeySequence(Qt::CTRL | Qt::Key_2), this,
                        [] {});
    for (QAction* action : {m_usd, m_rub}) {
        action->setCheckable(true);
        currencies->addAction(action);
    }
    // Checked before it is watched: the constructor draws the chart once.
    (m_currency == Currency::rub ? m_rub : m_usd)->setChecked(true);
    for (QAction* action : {m_usd, m_rub}) {
        connect(action, &QAction::toggled, this, [this, action](bool on) {
            if (!on)
                return;
            m_currency = action == m_rub ? Currency::rub : Currency::usd;
            m_settings.setCurrency(m_currency);
            refresh();
        });
    }
    menuCommand(view, QStringLiteral("Диапа&зон графика"), QKeySequence(Qt::CTRL | Qt::Key_G), this,
                [this] { m_from->setFocus(Qt::ShortcutFocusReason); });
    menuCommand(view, QStringLiteral("&Часовой пояс…"), QKeySequence(), this,
                [this] { chooseCallZone(); });
    view->addSeparator();
    // Checked and enabled by refresh(), from the document.
    m_sharesFromLog = view->addAction(QStringLiteral("Доли из &журнала"));
    m_sharesFromLog->setObjectName(QStringLiteral("SharesFromLog"));
    m_sharesFromLog->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J));
    m_sharesFromLog->setCheckable(true);
    m_sharesFromLog->setEnabled(false);
    connect(m_sharesFromLog, &QAction::toggled, this, [this](bool on) {
        guarded([this, on] {
            m_document.setSharesFromLog(on);
            refresh();
        });
    });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Справка"));
    menuCommand(help, QStringLiteral("&Справка"), QKeySequence::HelpContents, this,
                [this] { showHelp(); });
    menuCommand(help, QStringLiteral("&О программе"), QKeySequence(), this, [this] {
        QMessageBox::about(
            this, QString::fromUtf8(kTitle),
            QStringLiteral("Сравнение тарифов, версия %1").arg(QString::fromLatin1(kVersion)));
    });

    new MenuKeys(menuBar());

    auto keys = [](const QAction* action) {
        return action->shortcut().toString(QKeySequence::NativeText);
    };
    m_noTariffs->setText(QStringLiteral("Тарифов пока нет.\n\n"
                                        "Добавить тариф: %1\n"
                                        "Взять тариф из калькулятора: %2\n"
                                        "Открыть файл сравнения: %3")
                             .arg(keys(addCommand), keys(calculatorCommand), keys(openCommand)));
}

TariffEditor& ComparisonWindow::ensureEditor() {
    if (m_editor != nullptr)
        return *m_editor;
    m_editorScroll = new QScrollArea(m_editorPane);
    m_editorScroll->setWidgetResizable(true);
    m_editor = new TariffEditor(m_editorScroll);
    m_editor->setSeparators(m_separators);
    m_editorScroll->setWidget(m_editor);
    m_editorPane->addWidget(m_editorScroll);
    // Made after the rest of the window, the fields would come last in the
    // Tab order: they go between the list and the chart's range instead.
    m_editorScroll->setFocusPolicy(Qt::NoFocus);
    QWidgetList fields;
    for (QWidget* field = nextInFocusChain(); field != this; field = field->nextInFocusChain())
        if (m_editor->isAncestorOf(field) && (field->focusPolicy() & Qt::TabFocus) != 0 &&
            field->focusProxy() == nullptr)
            fields << field;
    QWidget* previous = m_list;
    for (QWidget* field : fields) {
        setTabOrder(previous, field);
        previous = field;
    }
    setTabOrder(previous, m_from);
    connect(m_editor, &TariffEditor::valuesEdited, this,
            [this] { guarded([this] { applyValues(); }); });
    connect(m_editor, &TariffEditor::termsEdited, this,
            [this] { guarded([this] { applyTerms(); }); });
    connect(m_editor, &TariffEditor::nameEdited, this,
            [this](const QString& name) { guarded([this, name] { applyName(name); }); });
    m_history->takeUndoKeys(m_editor->nameEdit());
    for (NumericEdit* field : m_editor->fields())
        m_history->takeUndoKeys(field);
    for (QWidget* term : std::initializer_list<QWidget*>{
             m_editor->nightStartEdit(), m_editor->nightEndEdit(), m_editor->incomingGraceEdit(),
             m_editor->outgoingGraceEdit()})
        m_history->takeUndoKeys(term);
    return *m_editor;
}

// --- Showing the comparison ---

void ComparisonWindow::refresh() {
    m_comparison = std::make_unique<TariffComparison>(m_document.chartedTariffs());
    showComparison(std::nullopt);
}

// A keystroke in one of thousands of tariffs works out that tariff and the
// cheapest again, not every tariff, line and cell.
void ComparisonWindow::refreshTariff(std::size_t index) {
    if (m_comparison->tariffs().size() != tariffs().size()) {
        refresh();
        return;
    }
    m_comparison->setTariff(index, m_document.chartedTariff(index));
    showComparison(index);
}

void ComparisonWindow::showComparison(std::optional<std::size_t> only) {
    const UsageReport* usage = m_document.usage();
    std::vector<TariffList::Entry> entries;
    entries.reserve(tariffs().size());
    for (const ComparedTariff& tariff : m_comparison->tariffs()) {
        TariffList::Entry entry{qtText(tariff.name()), std::nullopt,
                                lookOf(tariff, entries.size())};
        if (tariff.error())
            entry.error = TariffApplication::errorText(qtText(*tariff.error()));
        entries.push_back(std::move(entry));
    }
    m_list->setEntries(entries);
    if (only) {
        m_chart->showTariff(*m_comparison, *only, m_currency, m_range.from, m_range.to,
                            m_separators.decimal, usage);
        m_table->showTariff(*m_comparison, *only, m_currency, m_separators.decimal, usage);
    } else {
        m_chart->showComparison(*m_comparison, m_currency, m_range.from, m_range.to,
                                m_separators.decimal, usage);
        m_table->showComparison(*m_comparison, m_currency, m_separators.decimal, usage);
    }
    m_ranges->showComparison(*m_comparison, m_currency, m_separators.decimal);
    m_breakEvens->showComparison(*m_comparison, m_currency, m_separators.decimal);
    m_myCalls->showUsage(usage, m_document.calculatorTariff(), m_currency, m_separators.decimal);
    {
        const QSignalBlocker quiet(m_sharesFromLog);
        m_sharesFromLog->setEnabled(m_document.hasCallLog());
        m_sharesFromLog->setChecked(m_document.sharesFromLog());
    }
    const bool hasTariff = currentIndex() >= 0;
    for (QAction* action : m_needTariff)
        action->setEnabled(hasTariff);
    if (tariffs().empty()) {
        m_editorPane->setCurrentWidget(m_noTariffs);
    } else {
        ensureEditor();
        m_editorPane->setCurrentWidget(m_editorScroll);
    }
    if (m_editor != nullptr)
        m_editor->setEnabled(hasTariff);
    showLogShares();
}

void ComparisonWindow::showLogShares() {
    if (m_editor == nullptr)
        return;
    const UsageReport* usage = m_document.usage();
    const int index = currentIndex();
    const bool shown =
        usage != nullptr && index >= 0 && static_cast<std::size_t>(index) < usage->tariffs.size();
    m_editor->showLogShares(shown ? &usage->tariffs[static_cast<std::size_t>(index)].shares
                                  : nullptr);
}

QString ComparisonWindow::filePath() const {
    return m_file->path();
}

QLabel* ComparisonWindow::rangesLabel() const {
    return m_ranges;
}

QLabel* ComparisonWindow::myCallsLabel() const {
    return m_myCalls;
}

void ComparisonWindow::updateTitle() {
    const QString title = QString::fromUtf8(kTitle);
    if (m_file->path().isEmpty())
        setWindowTitle(title + QStringLiteral("[*]"));
    else
        setWindowTitle(m_file->displayName() + QStringLiteral("[*] — ") + title);
}

int ComparisonWindow::currentIndex() const {
    const int row = m_list->currentRow();
    return row >= 0 && row < static_cast<int>(tariffs().size()) ? row : -1;
}

void ComparisonWindow::setCurrent(int index) {
    m_list->setCurrentRow(index);
    showCurrent();
}

void ComparisonWindow::showCurrent() {
    const int index = currentIndex();
    showNightWindow();
    m_chart->setCurrentTariff(
        index < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(index)));
    if (index < 0) {
        if (m_editor != nullptr) {
            m_editor->showTariff(QString(), TariffParameters{}, CallTerms{});
            m_editor->showLogShares(nullptr);
            m_editor->setEnabled(false);
        }
        return;
    }
    const NamedTariff& tariff = tariffs()[static_cast<std::size_t>(index)];
    ensureEditor().showTariff(qtText(tariff.name), tariff.params, tariff.terms);
    showLogShares();
    m_editor->setEnabled(true);
    for (QAction* action : m_needTariff)
        action->setEnabled(true);
}

void ComparisonWindow::showDocument(std::size_t current) {
    setWindowModified(m_document.modified());
    refresh();
    setCurrent(listRow(current));
}

// --- Tariff commands ---

std::size_t ComparisonWindow::currentTariff() const {
    const int index = currentIndex();
    return index < 0 ? ComparisonDocument::kNone : static_cast<std::size_t>(index);
}

void ComparisonWindow::addTariff() {
    const std::size_t before = currentTariff();
    // A newcomer's first tariff is the calculator's, or one that has a line.
    const std::size_t added = m_document.addTariff(calculatorTariff(m_separators.decimal));
    m_history->record(QStringLiteral("Добавить тариф"), before, added);
    showDocument(added);
    renameTariff();
}

void ComparisonWindow::duplicateTariff() {
    const int index = currentIndex();
    if (index < 0)
        return;
    const std::size_t copy = m_document.duplicate(static_cast<std::size_t>(index));
    m_history->record(QStringLiteral("Дублировать тариф"), static_cast<std::size_t>(index), copy);
    showDocument(copy);
}

void ComparisonWindow::removeTariff() {
    const int index = currentIndex();
    if (index < 0)
        return;
    const std::size_t next = m_document.remove(static_cast<std::size_t>(index));
    m_history->record(QStringLiteral("Удалить тариф"), static_cast<std::size_t>(index), next);
    showDocument(next);
}

void ComparisonWindow::renameTariff() {
    if (m_editor == nullptr)
        return;
    m_editor->nameEdit()->setFocus(Qt::ShortcutFocusReason);
    m_editor->nameEdit()->selectAll();
    // Focus given by a key does not scroll as Tab does.
    m_editorScroll->ensureWidgetVisible(m_editor->nameEdit());
}

void ComparisonWindow::moveTariff(int by) {
    const int index = currentIndex();
    if (index < 0)
        return;
    const std::size_t moved = m_document.move(static_cast<std::size_t>(index), by);
    if (listRow(moved) == index)
        return;
    m_history->record(QString::fromUtf8(kMoveStep), static_cast<std::size_t>(index), moved);
    showDocument(moved);
}

void ComparisonWindow::applyDrag(int from, int to) {
    if (from < 0 || from >= static_cast<int>(tariffs().size()))
        return;
    const auto at = static_cast<std::size_t>(from);
    const std::size_t moved = m_document.move(at, to - from);
    if (moved != at)
        m_history->record(QString::fromUtf8(kMoveStep), at, moved);
    // The list shows the document again, moved or not.
    showDocument(moved);
}

void ComparisonWindow::undo() {
    if (m_editor != nullptr && m_editor->nameEdit()->hasFocus() && currentIndex() >= 0)
        applyName(m_editor->name());
    m_history->undo();
}

void ComparisonWindow::redo() {
    m_history->redo();
}

void ComparisonWindow::applyName(const QString& name) {
    const int index = currentIndex();
    if (index < 0)
        return;
    const auto at = static_cast<std::size_t>(index);
    const std::string before = tariffs()[at].name;
    const QString unique = qtText(m_document.rename(at, name.toStdString()));
    if (unique != name)
        m_editor->nameEdit()->setText(unique);
    if (tariffs()[at].name == before)
        return;
    m_history->record(QStringLiteral("Переименовать тариф"), at, at);
    setWindowModified(m_document.modified());
    refreshTariff(at);
}

void ComparisonWindow::applyValues() {
    const int index = currentIndex();
    if (index < 0)
        return;
    const auto at = static_cast<std::size_t>(index);
    const TariffParameters before = tariffs()[at].params;
    if (!m_document.setValues(at, m_editor->params()))
        return;
    m_history->record(QStringLiteral("Изменить значение"), at, at,
                      ComparisonHistory::editedField(at, before, tariffs()[at].params));
    setWindowModified(m_document.modified());
    refreshTariff(static_cast<std::size_t>(index));
}

void ComparisonWindow::applyTerms() {
    const int index = currentIndex();
    if (index < 0)
        return;
    const auto at = static_cast<std::size_t>(index);
    const CallTerms before = tariffs()[at].terms;
    if (!m_document.setTerms(at, m_editor->terms()))
        return;
    m_history->record(QStringLiteral("Изменить условия"), at, at,
                      ComparisonHistory::editedField(at, before, tariffs()[at].terms));
    showNightWindow();
    setWindowModified(m_document.modified());
    refreshTariff(static_cast<std::size_t>(index));
}

// --- Files ---

bool ComparisonWindow::mayDiscard() {
    if (!m_document.modified())
        return true;
    const auto answer = QMessageBox::question(
        this, QString::fromUtf8(kTitle),
        QStringLiteral("Сохранить изменения в «%1»?").arg(m_file->displayName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return save(false);
    if (answer != QMessageBox::Discard)
        return false;
    m_file->dropRecoveryCopy();
    return true;
}

void ComparisonWindow::showReplaced() {
    m_history->reset(m_document.modified());
    showDocument(tariffs().empty() ? ComparisonDocument::kNone : 0);
    updateTitle();
}

void ComparisonWindow::newComparison() {
    if (!mayDiscard())
        return;
    m_document.clear();
    showReplaced();
}

void ComparisonWindow::open() {
    if (!mayDiscard())
        return;
    const QString path = m_file->askForFile(QStringLiteral("Открыть сравнение"));
    if (!path.isEmpty())
        openFile(path);
}

void ComparisonWindow::openFile(const QString& path) {
    const std::vector<std::string> notices = m_file->open(path);
    showReplaced();
    m_file->showNotices(path, notices);
}

void ComparisonWindow::addFromFile(const QString& path) {
    const std::size_t before = currentTariff();
    const std::vector<std::string> notices = m_file->addFrom(path);
    m_history->record(QStringLiteral("Добавить тарифы"), before, tariffs().size() - 1);
    showDocument(tariffs().size() - 1);
    m_file->showNotices(path, notices);
}

void ComparisonWindow::openFiles(const QStringList& paths) {
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        guarded([&] {
            if (i == 0)
                openFile(path);
            else
                addFromFile(path);
        });
    }
}

bool ComparisonWindow::save(bool as) {
    bool saved = false;
    guarded([&] {
        saved = as ? m_file->saveAs() : m_file->save();
        if (saved) {
            m_history->markSaved();
            setWindowModified(m_document.modified());
            updateTitle();
        }
    });
    return saved;
}

void ComparisonWindow::offerRecovery() {
    guarded([this] {
        const QString copy = m_file->chooseRecoveryCopy();
        if (!copy.isEmpty() && mayDiscard()) {
            m_file->restore(copy);
            showReplaced();
        }
    });
}

void ComparisonWindow::endSession() {
    // A name being typed counts too.
    if (m_editor != nullptr && currentIndex() >= 0)
        guarded([this] { applyName(m_editor->name()); });
    if (m_document.modified() && !tariffs().empty()) {
        bool kept = false;
        guarded([&] {
            m_file->keepForRecovery();
            kept = true;
        });
        if (!kept)
            return;
    }
    m_ending = true;
}

// Asked before the file name: an export without a tariff would be an empty
// chart or a table of empty rows.
void ComparisonWindow::refuseEmptyExport() const {
    if (tariffs().empty())
        throw Error("В сравнении нет ни одного тарифа, экспортировать нечего");
}

QString ComparisonWindow::askExportName(const QString& caption, const QString& type,
                                        const QString& suffix) {
    const QString path = FileDialog::instance().getSaveFileName(
        this, caption, m_file->folder(), QStringLiteral("%1 (*.%2)").arg(type, suffix), nullptr,
        QFileDialog::DontUseNativeDialog);
    return path.isEmpty() ? path : nameToSave(this, path, suffix);
}

void ComparisonWindow::exportChart(ChartFormat format) {
    refuseEmptyExport();
    const bool svg = format == ChartFormat::svg;
    const QString path = askExportName(QStringLiteral("Экспорт графика"),
                                       svg ? QStringLiteral("SVG") : QStringLiteral("PNG"),
                                       svg ? QStringLiteral("svg") : QStringLiteral("png"));
    if (path.isEmpty())
        return;
    CostChart picture;
    showOffScreen(picture);
    writeChartPicture(picture, *m_comparison, outputTitle(), format, path);
}

// Drawn anew off the screen, so a picture's size is not the window's.
void ComparisonWindow::showOffScreen(CostChart& picture) const {
    picture.showComparison(*m_comparison, m_currency, m_range.from, m_range.to,
                           m_separators.decimal, m_document.usage());
}

QString ComparisonWindow::outputTitle() const {
    const QString title = QString::fromUtf8(kTitle);
    return m_file->path().isEmpty() ? title : title + QStringLiteral(" — ") + m_file->displayName();
}

bool ComparisonWindow::printTo(QPagedPaintDevice& device) const {
    PrintedTexts texts;
    if (const UsageReport* usage = m_document.usage()) {
        texts.before << QStringLiteral("Мои звонки");
        for (const std::string& line : usageSummaryLines(*usage, m_separators.decimal))
            texts.before << qtText(line);
        texts.before << qtText(cheapestSentence(usage->tariffs, m_currency, m_separators.decimal,
                                                m_document.calculatorTariff()))
                     << QString();
    }
    std::string text;
    writeComparisonText(*m_comparison, m_currency, m_separators.decimal,
                        [&](std::string_view bytes) { text.append(bytes); });
    // The table first, then after an empty line the ranges and break-evens.
    QStringList* part = &texts.table;
    for (const QString& line : qtText(text).split(QLatin1Char('\n'))) {
        if (line.isEmpty() && part == &texts.table)
            part = &texts.after;
        else
            *part << line;
    }
    CostChart picture;
    showOffScreen(picture);
    return printComparison(device, picture, *m_comparison, outputTitle(), texts);
}

void ComparisonWindow::print() {
    if (tariffs().empty())
        throw Error("В сравнении нет ни одного тарифа, печатать нечего");
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(outputTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printTo(printer))
        throw Error("Напечатать не удалось");
}

void ComparisonWindow::exportPdf() {
    refuseEmptyExport();
    const QString path = askExportName(QStringLiteral("Экспорт в PDF"), QStringLiteral("PDF"),
                                       QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(outputTitle());
        pdf.setCreator(QString::fromUtf8(kTitle));
        if (!printTo(pdf))
            throwUnableToWrite(QFile::encodeName(path).toStdString());
    }
    // Written whole or not at all, as every export.
    exportBytes(path, bytes);
}

void ComparisonWindow::exportTable() {
    refuseEmptyExport();
    const QString path = askExportName(QStringLiteral("Экспорт таблицы"), QStringLiteral("CSV"),
                                       QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    QByteArray csv;
    const OutputSink sink = [&](std::string_view bytes) {
        csv.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    };
    if (const UsageReport* usage = m_document.usage())
        writeComparisonCsvWithUsage(*m_comparison, *usage, m_currency, m_separators.decimal, sink);
    else
        writeComparisonCsv(*m_comparison, m_currency, m_separators.decimal, sink);
    exportBytes(path, csv);
}

void ComparisonWindow::showHelp() {
    if (m_help == nullptr) {
        m_help = new HelpPanel(this);
        addDockWidget(Qt::RightDockWidgetArea, m_help);
    }
    m_help->showHelp(comparisonHelp(windowKeys(*menuBar(), *this)));
}

// --- My calls ---

void ComparisonWindow::createCallLogParts() {
    m_loader = new CallLogLoader(this);
    m_reading = new QProgressBar(this);
    m_reading->setObjectName(QStringLiteral("CallLogProgress"));
    m_reading->setRange(0, 1000);
    m_reading->setFormat(QStringLiteral("Чтение журнала звонков: %p %"));
    m_cancelReading = new QPushButton(QStringLiteral("Отменить (Esc)"), this);
    m_cancelReading->setObjectName(QStringLiteral("CancelCallLog"));
    statusBar()->addPermanentWidget(m_reading, 1);
    statusBar()->addPermanentWidget(m_cancelReading);
    statusBar()->hide();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_cancelReading);
    escape->setContext(Qt::WindowShortcut);
    escape->setWhatsThis(QStringLiteral("прервать чтение журнала звонков"));
    connect(escape, &QShortcut::activated, m_loader, &CallLogLoader::cancel);
    connect(m_cancelReading, &QPushButton::clicked, m_loader, &CallLogLoader::cancel);
    connect(m_loader, &CallLogLoader::progressed, m_reading, &QProgressBar::setValue);
    connect(m_loader, &CallLogLoader::stopped, this, [this] { showReading(false); });
    connect(m_loader, &CallLogLoader::failed, this, [this](const QString& message) {
        showReading(false);
        guarded([&] { throw Error(message.toStdString()); });
    });
    connect(m_loader, &CallLogLoader::loaded, this,
            [this](const QString& path, const std::shared_ptr<const CallLog>& log,
                   const date::time_zone* zone) {
                showReading(false);
                guarded([&] {
                    m_document.setCallLog(QFile::encodeName(path).toStdString(), *log, *zone);
                    m_document.setCalculatorTariff(calculatorTariff(m_separators.decimal));
                    m_settings.setLastCallLog(path);
                    callLogChanged();
                });
            });
    setAcceptDrops(true);
}

void ComparisonWindow::showReading(bool reading) {
    m_reading->setValue(0);
    statusBar()->setVisible(reading);
}

void ComparisonWindow::openCallLog(const QString& given) {
    // Absolute, so that the log can be read again after a change of zone
    // and the next dialog starts beside it.
    const QString path = QFileInfo(given).absoluteFilePath();
    guarded([&] {
        const QString named = m_settings.callZone();
        const date::time_zone& zone = callZone(
            named.isEmpty() ? std::nullopt : std::optional(named.toStdString()), std::getenv("TZ"));
        showReading(true);
        m_loader->start(path, zone);
    });
}

void ComparisonWindow::askCallLog() {
    const QString path = FileDialog::instance().getOpenFileName(
        this, QStringLiteral("Открыть журнал звонков"), m_settings.lastCallLog(),
        QStringLiteral("Журналы звонков (*.xml *.json *.csv);;Все файлы (*)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty())
        openCallLog(path);
}

void ComparisonWindow::chooseCallZone() {
    const std::optional<QString> chosen = askCallZoneName(this, m_settings.callZone());
    if (!chosen)
        return;
    // An unknown name stops here, with its message, and changes nothing.
    callZone(chosen->isEmpty() ? std::nullopt : std::optional(chosen->toStdString()),
             std::getenv("TZ"));
    m_settings.setCallZone(*chosen);
    // The hours, days and night calls are the zone's: the log is read again,
    // or the one being read (placed in the old zone) from its start.
    if (m_loader->reading())
        openCallLog(m_loader->path());
    else if (m_document.hasCallLog())
        openCallLog(QFile::decodeName(QByteArray::fromStdString(m_document.callLogPath())));
}

void ComparisonWindow::closeCallLog() {
    m_loader->cancel();
    m_document.closeCallLog();
    callLogChanged();
}

void ComparisonWindow::callLogChanged() {
    const UsageReport* usage = m_document.usage();
    m_closeCallLog->setEnabled(usage != nullptr);
    if (usage != nullptr) {
        ensureCallsPanel();
        m_calls->showUsage(*usage, m_separators.decimal);
        showNightWindow();
        m_calls->show();
        // My minutes are shown, whatever range was chosen before.
        setMinutesRange(withMinutesShown(m_range, static_cast<double>(modelMinutes(*usage))));
        return;
    }
    if (m_calls != nullptr)
        m_calls->hide();
    refresh();
}

// Made with the first call log: most comparisons never show it, and its
// hour chart is a chart of its own to build.
void ComparisonWindow::ensureCallsPanel() {
    if (m_calls != nullptr)
        return;
    m_calls = new CallsPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, m_calls);
}

// The current tariff's night on the hour chart, once there is one.
void ComparisonWindow::showNightWindow() {
    if (m_calls == nullptr)
        return;
    const int index = currentIndex();
    if (index >= 0)
        m_calls->setNightWindow(tariffs()[static_cast<std::size_t>(index)].terms);
    else
        m_calls->clearNightWindow();
}

// One local file, taken as a call log.
void ComparisonWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void ComparisonWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    openCallLog(urls.front().toLocalFile());
}

void ComparisonWindow::closeEvent(QCloseEvent* event) {
    bool may = m_ending;
    if (!may)
        guarded([&] { may = mayDiscard(); });
    // The session may have been ended while the question was open.
    if (!may && !m_ending) {
        event->ignore();
        return;
    }
    m_placement->save();
    // As the calculator's: a failed write is shown, and the window closes.
    guarded([this] { m_settings.sync(); });
    event->accept();
}

} // namespace tariff
