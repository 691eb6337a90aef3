/*
 * Shows a set of tariffs as a list, an editor, a cost chart, a line of cheapest ranges and a
 * table, and lets the user edit, load, save and export them. Everything shown derives from
 * m_tariffs: a command that edits the comparison changes it, marks the window modified and calls
 * refresh, which rebuilds the comparison and hands it to the views. The editor only signals edits;
 * applyName and applyValues copy them back. Starting anew, opening through the menu and closing
 * ask mayDiscard first. Commands run inside guarded, so an error ends that one command.
 */
#include "compare_window/comparison_window.h"

#include "calc/error.h"
#include "compare/ranges_text.h"
#include "compare/tariff_file.h"
#include "compare/tariff_file_writer.h"
#include "compare_window/chart_export.h"
#include "compare_window/cost_chart.h"
#include "compare_window/levels_table.h"
#include "compare_window/tariff_editor.h"
#include "compare_window/tariff_list.h"
#include "formats/comparison_formats.h"
#include "version/version.h"
#include "window/tariff_application.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>

namespace tariff {

namespace {

constexpr const char* kTariffFilter = "Файлы тарифов (*.ini *.INI);;Все файлы (*)";

std::string encoded(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Runs a command; an error ends it and goes to the error display.
template <typename Work> void guarded(Work&& work) {
    TariffApplication::catchErrors(std::forward<Work>(work));
}

// Adds a menu entry whose slot runs inside guarded, so that an error is displayed instead of
// escaping into Qt's event loop. The connection belongs to the receiver and ends when the receiver
// is destroyed.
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
        // Measured in the widget's own font, so a larger font widens the pane in step with the
        // fields.
        return {fontMetrics().horizontalAdvance(QString(47, QLatin1Char('0'))),
                QStackedWidget::sizeHint().height()};
    }
};

} // namespace

ComparisonWindow::ComparisonWindow(QWidget* parent)
    : QMainWindow(parent), m_separators(separatorsFromEnvironment()) {
    setObjectName(QStringLiteral("ComparisonWindow"));
    m_currency = m_settings.currency();
    // The order matters: createActions adds an action to the list and fills the hint label, both
    // made by createLayout, and refresh needs the widgets, the actions and the currency read
    // above.
    createLayout();
    createActions();
    // restoreGeometry returns false when there is nothing usable stored, as on a first start; the
    // window then gets a default size.
    if (!restoreGeometry(m_settings.geometry()))
        resize(1000, 650);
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
        box->setRange(0, 1000000);
        box->setSingleStep(100);
        box->setSuffix(QStringLiteral(" мин"));
    }
    m_from->setObjectName(QStringLiteral("MinutesFrom"));
    m_from->setAccessibleName(QStringLiteral("График от, минут"));
    m_to->setObjectName(QStringLiteral("MinutesTo"));
    m_to->setAccessibleName(QStringLiteral("График до, минут"));
    // Set before valueChanged is connected below, so filling the boxes neither writes the settings
    // nor calls refresh. The upper limit is pushed above the lower one: stored values of 500 and
    // 300 are shown as 500 and 501.
    m_from->setValue(m_settings.minutesFrom());
    m_to->setValue(std::max(m_settings.minutesTo(), m_from->value() + 1));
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
    m_ranges = new QLabel(chartPane);
    m_ranges->setObjectName(QStringLiteral("CheapestRanges"));
    m_ranges->setAccessibleName(QStringLiteral("Самый дешёвый тариф"));
    m_ranges->setWordWrap(true);
    m_ranges->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    chartLayout->addWidget(m_ranges);
    m_table = new LevelsTable(right);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    // When the window grows, the left pane keeps its width and the chart and table take the extra
    // space.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);

    // Selecting another tariff only loads it into the editor. The comparison does not depend on
    // the selection, so no refresh is needed.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { showCurrent(); });
    for (QSpinBox* box : {m_from, m_to})
        connect(box, &QSpinBox::valueChanged, this, [this] {
            // Both limits are stored whichever box has changed; refresh then reads them from the
            // boxes again for the chart.
            m_settings.setMinutesRange(m_from->value(), m_to->value());
            refresh();
        });
}

// Shortcuts stay clear of the line edits' own Ctrl keys (Ctrl+E, Ctrl+K,
// Ctrl+D edit the text on X11), so they work from any field.
void ComparisonWindow::createActions() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    menuCommand(file, QStringLiteral("&Новое сравнение"), QKeySequence::New, this,
                [this] { newComparison(); });
    QAction* openCommand = menuCommand(file, QStringLiteral("&Открыть…"), QKeySequence::Open, this,
                                       [this] { open(); });
    m_recentMenu = file->addMenu(QStringLiteral("&Последние файлы"));
    menuCommand(file, QStringLiteral("&Добавить тарифы из файла…"),
                QKeySequence(Qt::CTRL | Qt::Key_I), this, [this] { addFromFile(); });
    QAction* calculatorCommand = menuCommand(file, QStringLiteral("Из &калькулятора"),
                                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), this,
                                             [this] { addFromCalculator(); });
    file->addSeparator();
    menuCommand(file, QStringLiteral("&Сохранить"), QKeySequence::Save, this, [this] { save(); });
    // Spelled out: X11 without a desktop's key scheme binds nothing to SaveAs.
    menuCommand(file, QStringLiteral("Сохранить &как…"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this, [this] { saveAs(); });
    file->addSeparator();
    menuCommand(file, QStringLiteral("Экспорт графика в P&NG…"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), this,
                [this] { exportChart(false); });
    menuCommand(file, QStringLiteral("Экспорт графика в S&VG…"),
                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), this, [this] { exportChart(true); });
    menuCommand(file, QStringLiteral("Экспорт &таблицы в CSV…"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this, [this] { exportTable(); });
    file->addSeparator();
    menuCommand(file, QStringLiteral("В&ыход"), QKeySequence::Quit, this, [this] { close(); });

    QMenu* tariffMenu = menuBar()->addMenu(QStringLiteral("&Тариф"));
    QAction* addCommand =
        menuCommand(tariffMenu, QStringLiteral("&Добавить"), QKeySequence(Qt::CTRL | Qt::Key_T),
                    this, [this] { addTariff(); });
    // The actions collected in m_needTariff make sense only with a tariff selected, and refresh
    // enables or disables them together. A new command that works on the current tariff belongs in
    // this list too.
    m_needTariff.push_back(menuCommand(tariffMenu, QStringLiteral("Д&ублировать"),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), this,
                                       [this] { duplicateTariff(); }));
    m_needTariff.push_back(menuCommand(tariffMenu, QStringLiteral("&Переименовать"),
                                       QKeySequence(Qt::Key_F2), this, [this] { renameTariff(); }));
    // Delete removes a tariff only from the list: in a field it deletes text.
    m_remove = menuCommand(tariffMenu, QStringLiteral("У&далить"), QKeySequence::Delete, this,
                           [this] { removeTariff(); });
    m_remove->setShortcutContext(Qt::WidgetShortcut);
    // A widget shortcut fires only in a focused widget that holds the action, so the list has to
    // be given it besides the menu.
    m_list->addAction(m_remove);
    m_needTariff.push_back(m_remove);
    m_needTariff.push_back(menuCommand(tariffMenu, QStringLiteral("&Выше"),
                                       QKeySequence(Qt::CTRL | Qt::Key_Up), this,
                                       [this] { moveTariff(-1); }));
    m_needTariff.push_back(menuCommand(tariffMenu, QStringLiteral("&Ниже"),
                                       QKeySequence(Qt::CTRL | Qt::Key_Down), this,
                                       [this] { moveTariff(1); }));
    auto* toList = menuCommand(tariffMenu, QStringLiteral("К &списку тарифов"),
                               QKeySequence(Qt::CTRL | Qt::Key_L), this,
                               [this] { m_list->setFocus(Qt::ShortcutFocusReason); });
    Q_UNUSED(toList);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Вид"));
    auto* currencies = new QActionGroup(this);
    // The two currency commands do nothing when triggered. The work hangs on toggled below, so
    // choosing the currency already shown changes nothing.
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
            // Switching emits toggled for both actions, off for the old currency and on for the
            // new one. Only the "on" signal is acted upon, so the views are redrawn once.
            if (!on)
                return;
            m_currency = action == m_rub ? Currency::rub : Currency::usd;
            m_settings.setCurrency(m_currency);
            refresh();
        });
    }
    menuCommand(view, QStringLiteral("&Диапазон графика"), QKeySequence(Qt::CTRL | Qt::Key_G), this,
                [this] { m_from->setFocus(Qt::ShortcutFocusReason); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Справка"));
    menuCommand(help, QStringLiteral("&О программе"), QKeySequence::HelpContents, this, [this] {
        QMessageBox::about(
            this, QString::fromUtf8(kTitle),
            QStringLiteral("Сравнение тарифов, версия %1").arg(QString::fromLatin1(kVersion)));
    });
    updateRecentMenu();

    // The hint takes the keys from the actions themselves, in the platform's notation, so a
    // shortcut changed above is changed in the hint as well.
    auto keys = [](const QAction* action) {
        return action->shortcut().toString(QKeySequence::NativeText);
    };
    m_noTariffs->setText(QStringLiteral("Тарифов пока нет.\n\n"
                                        "Добавить тариф: %1\n"
                                        "Взять тариф из калькулятора: %2\n"
                                        "Открыть файл сравнения: %3")
                             .arg(keys(addCommand), keys(calculatorCommand), keys(openCommand)));
}

// Makes the editor on the first call and returns the same one afterwards. The scroll area and the
// editor are created together, so a non-null m_editor means that m_editorScroll can be used too.
TariffEditor& ComparisonWindow::ensureEditor() {
    if (m_editor != nullptr)
        return *m_editor;
    m_editorScroll = new QScrollArea(m_editorPane);
    m_editorScroll->setWidgetResizable(true);
    m_editor = new TariffEditor(m_editorScroll);
    m_editor->setSeparators(m_separators);
    m_editorScroll->setWidget(m_editor);
    m_editorPane->addWidget(m_editorScroll);
    // Edits arrive as signals and not through menuCommand, so they need a guarded of their own.
    connect(m_editor, &TariffEditor::valuesEdited, this,
            [this] { guarded([this] { applyValues(); }); });
    connect(m_editor, &TariffEditor::nameEdited, this,
            [this](const QString& name) { guarded([this, name] { applyName(name); }); });
    return *m_editor;
}

// --- Showing the comparison ---

void ComparisonWindow::refresh() {
    // Kept as a member because exportTable later writes this same comparison.
    m_comparison = std::make_unique<TariffComparison>(m_tariffs);
    std::vector<TariffList::Entry> entries;
    entries.reserve(m_tariffs.size());
    // The list's rows must stay in the order of m_tariffs, since currentIndex uses a row number as
    // an index into it.
    for (const ComparedTariff& tariff : m_comparison->tariffs()) {
        TariffList::Entry entry{utf8(tariff.name()), std::nullopt};
        if (tariff.error())
            entry.error = TariffApplication::errorText(utf8(*tariff.error()));
        entries.push_back(std::move(entry));
    }
    m_list->setEntries(entries);
    m_chart->showComparison(*m_comparison, m_currency, m_from->value(), m_to->value(),
                            m_separators.decimal);
    m_table->showComparison(*m_comparison, m_currency, m_separators.decimal);
    m_ranges->setText(
        QStringLiteral("Самый дешёвый: ") +
        (m_comparison->ranges(m_currency).empty()
             ? QStringLiteral("—")
             : utf8(cheapestRangesText(*m_comparison, m_currency, m_separators.decimal))));
    // Asked for after the list has been refilled, so that the row and m_tariffs belong together.
    const bool hasTariff = currentIndex() >= 0;
    for (QAction* action : m_needTariff)
        action->setEnabled(hasTariff);
    if (m_tariffs.empty()) {
        m_editorPane->setCurrentWidget(m_noTariffs);
    } else {
        ensureEditor();
        m_editorPane->setCurrentWidget(m_editorScroll);
    }
    // Once made, the editor stays even when the last tariff is removed; without a selection it is
    // only disabled.
    if (m_editor != nullptr)
        m_editor->setEnabled(hasTariff);
}

// Qt replaces "[*]" with an asterisk while the window is marked modified and hides it otherwise,
// so setModified needs no new title. The title has to be set again only when the file changes.
void ComparisonWindow::updateTitle() {
    const QString title = QString::fromUtf8(kTitle);
    if (m_filePath.isEmpty())
        setWindowTitle(title + QStringLiteral("[*]"));
    else
        setWindowTitle(QFileInfo(m_filePath).fileName() + QStringLiteral("[*] — ") + title);
}

// The row is checked against m_tariffs because the two can disagree between a change to the
// tariffs and the refilling of the list. With two tariffs left, a current row of 2 gives -1, the
// same as no selection.
int ComparisonWindow::currentIndex() const {
    const int row = m_list->currentRow();
    return row >= 0 && row < static_cast<int>(m_tariffs.size()) ? row : -1;
}

// setCurrentRow signals only when the row number changes, but after a refresh the same row may
// hold another tariff: remove the first of three and row 0 is current again. So showCurrent is
// also called outright; if the signal has already run it, the second call gives the same result.
void ComparisonWindow::setCurrent(int index) {
    m_list->setCurrentRow(index);
    showCurrent();
}

void ComparisonWindow::showCurrent() {
    const int index = currentIndex();
    // Without a selection an existing editor is emptied, so it does not go on showing a removed
    // tariff. No editor is made just for that.
    if (index < 0) {
        if (m_editor != nullptr) {
            m_editor->showTariff(QString(), TariffParameters{});
            m_editor->setEnabled(false);
        }
        return;
    }
    const NamedTariff& tariff = m_tariffs[static_cast<std::size_t>(index)];
    ensureEditor().showTariff(utf8(tariff.name), tariff.params);
    m_editor->setEnabled(true);
    for (QAction* action : m_needTariff)
        action->setEnabled(true);
}

void ComparisonWindow::setModified() {
    setWindowModified(true);
}

// --- Tariff commands ---

QString ComparisonWindow::uniqueName(const QString& wanted, int except) const {
    QString base = wanted.trimmed();
    // A "]" would end a section header early and a line break would split it, so neither may stay
    // in the name.
    base.remove(QLatin1Char(']'));
    base.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
    // After the clean-up the text may be empty or a name not accepted for a tariff section; a
    // plain default takes its place.
    if (base.isEmpty() || !isTariffSectionName(base.toStdString()))
        base = QStringLiteral("Тариф");
    auto taken = [&](const QString& name) {
        for (std::size_t i = 0; i < m_tariffs.size(); ++i)
            if (static_cast<int>(i) != except &&
                sameTariffSectionName(m_tariffs[i].name, name.toStdString()))
                return true;
        return false;
    };
    QString name = base;
    // Counting starts at 2: with "Базовый" and "Базовый (2)" taken the result is "Базовый (3)". A
    // number already in the wanted name is not read, so a duplicate of "Базовый (2)" becomes
    // "Базовый (2) (2)".
    for (int n = 2; taken(name); ++n)
        name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return name;
}

void ComparisonWindow::addTariffs(std::vector<NamedTariff> tariffs) {
    if (tariffs.empty())
        throw Error("В файле нет тарифов");
    for (NamedTariff& tariff : tariffs) {
        // Each name is settled after the tariffs before it have been added, so two equal names
        // within one batch are told apart as well.
        tariff.name = uniqueName(utf8(tariff.name), -1).toStdString();
        m_tariffs.push_back(std::move(tariff));
    }
    setModified();
    refresh();
    setCurrent(static_cast<int>(m_tariffs.size()) - 1);
}

void ComparisonWindow::addTariff() {
    NamedTariff tariff;
    // The number is the new tariff's position, which need not be free: if the only tariff is
    // called "Тариф 2", the wanted name is "Тариф 2" again and uniqueName makes it "Тариф 2 (2)".
    tariff.name =
        uniqueName(QStringLiteral("Тариф %1").arg(m_tariffs.size() + 1), -1).toStdString();
    m_tariffs.push_back(std::move(tariff));
    setModified();
    refresh();
    setCurrent(static_cast<int>(m_tariffs.size()) - 1);
    // There is at least one tariff by now, so refresh has made the editor and m_editor needs no
    // check.
    m_editor->nameEdit()->setFocus(Qt::ShortcutFocusReason);
    m_editor->nameEdit()->selectAll();
}

void ComparisonWindow::duplicateTariff() {
    const int index = currentIndex();
    if (index < 0)
        return;
    NamedTariff copy = m_tariffs[static_cast<std::size_t>(index)];
    // The original is still in the list and is not excepted, so the copy gets a numbered name.
    copy.name = uniqueName(utf8(copy.name), -1).toStdString();
    m_tariffs.insert(m_tariffs.begin() + index + 1, std::move(copy));
    setModified();
    refresh();
    setCurrent(index + 1);
}

void ComparisonWindow::removeTariff() {
    const int index = currentIndex();
    if (index < 0)
        return;
    m_tariffs.erase(m_tariffs.begin() + index);
    setModified();
    refresh();
    // Selects the tariff that moved into the gap, or the new last one. Removing index 2 of three
    // selects 1; removing the only tariff gives min(0, -1) = -1, no selection.
    setCurrent(std::min(index, static_cast<int>(m_tariffs.size()) - 1));
}

void ComparisonWindow::renameTariff() {
    if (m_editor == nullptr)
        return;
    // Renaming is done in the editor's name field; the result comes back through nameEdited to
    // applyName.
    m_editor->nameEdit()->setFocus(Qt::ShortcutFocusReason);
    m_editor->nameEdit()->selectAll();
}

void ComparisonWindow::moveTariff(int by) {
    const int index = currentIndex();
    const int target = index + by;
    // Both numbers are checked. With no selection the index is -1, and a move down would give a
    // target of 0, which looks valid by itself.
    if (index < 0 || target < 0 || target >= static_cast<int>(m_tariffs.size()))
        return;
    std::swap(m_tariffs[static_cast<std::size_t>(index)],
              m_tariffs[static_cast<std::size_t>(target)]);
    setModified();
    refresh();
    setCurrent(target);
}

void ComparisonWindow::applyName(const QString& name) {
    const int index = currentIndex();
    if (index < 0)
        return;
    std::string& current = m_tariffs[static_cast<std::size_t>(index)].name;
    const QString unique = uniqueName(name, index);
    // The field is made to show the name as accepted, which may have been trimmed or given a
    // number.
    if (unique != name)
        m_editor->nameEdit()->setText(unique);
    // The signal can come without a real change, for instance when the field loses its focus, and
    // that must not mark the comparison as modified.
    if (unique.toStdString() == current)
        return;
    current = unique.toStdString();
    setModified();
    refresh();
}

void ComparisonWindow::applyValues() {
    const int index = currentIndex();
    if (index < 0)
        return;
    const TariffParameters params = m_editor->params();
    TariffParameters& current = m_tariffs[static_cast<std::size_t>(index)].params;
    // The editor hands over all its values, not just the one edited. They are compared field by
    // field, so that a signal without a change neither marks the window modified nor rebuilds the
    // comparison.
    bool same = true;
    for (const ParamField& field : paramFields())
        same = same && field.valueIn(params) == field.valueIn(current);
    if (same)
        return;
    current = params;
    setModified();
    refresh();
}

// --- Files ---

bool ComparisonWindow::mayDiscard() {
    if (!isWindowModified())
        return true;
    const QString name =
        m_filePath.isEmpty() ? QStringLiteral("новое сравнение") : QFileInfo(m_filePath).fileName();
    const auto answer = QMessageBox::question(
        this, QString::fromUtf8(kTitle), QStringLiteral("Сохранить изменения в «%1»?").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

void ComparisonWindow::newComparison() {
    if (!mayDiscard())
        return;
    m_tariffs.clear();
    m_filePath.clear();
    setWindowModified(false);
    refresh();
    // No tariff is left, so this empties the editor if there is one.
    showCurrent();
    updateTitle();
}

QString ComparisonWindow::fileDialogFolder() const {
    return m_filePath.isEmpty() ? QString() : QFileInfo(m_filePath).absolutePath();
}

void ComparisonWindow::open() {
    if (!mayDiscard())
        return;
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Открыть сравнение"), fileDialogFolder(),
        QString::fromUtf8(kTariffFilter), nullptr, QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty())
        openFile(path);
}

void ComparisonWindow::openFile(const QString& path) {
    // Read before anything is cleared: a read that fails throws here and leaves the open
    // comparison as it was.
    std::vector<NamedTariff> read = readTariffFile(encoded(path), m_separators.decimal).tariffs;
    m_tariffs.clear();
    for (NamedTariff& tariff : read) {
        // m_tariffs starts out empty here, so names compete only with those earlier in the same
        // file.
        tariff.name = uniqueName(utf8(tariff.name), -1).toStdString();
        m_tariffs.push_back(std::move(tariff));
    }
    m_filePath = QFileInfo(path).absoluteFilePath();
    setWindowModified(false);
    refresh();
    // Selects the first tariff, or nothing if the file gave none.
    setCurrent(m_tariffs.empty() ? -1 : 0);
    updateTitle();
    rememberFile(m_filePath);
}

// The first path becomes the comparison's file and the others are added to it. Adding marks the
// window modified, since the combined set is not what the first file holds.
void ComparisonWindow::openFiles(const QStringList& paths) {
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        // Each file gets a guarded of its own, so one that cannot be read is reported and the next
        // ones are still tried.
        guarded([&] {
            if (i == 0)
                openFile(path);
            else
                addTariffs(readTariffFile(encoded(path), m_separators.decimal).tariffs);
        });
    }
}

bool ComparisonWindow::save() {
    return m_filePath.isEmpty() ? saveAs() : saveTo(m_filePath);
}

bool ComparisonWindow::saveAs() {
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить сравнение"), fileDialogFolder(),
        QString::fromUtf8(kTariffFilter), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ini");
    return saveTo(path);
}

bool ComparisonWindow::saveTo(const QString& path) {
    bool saved = false;
    // An error ends the work inside guarded and not this method, so success is told by the flag,
    // set as the very last step. The callers, mayDiscard among them, rely on false meaning that
    // the changes are still unsaved.
    guarded([&] {
        // Never over the calculator's own settings.
        if (QFileInfo(path).absoluteFilePath() ==
            QFileInfo(WindowSettings::calculatorFile()).absoluteFilePath())
            throw Error("Unable to write to " + QFileInfo(path).fileName().toStdString());
        // Written first: if this throws, the path, the title and the modified mark stay as they
        // were.
        writeTariffFile(encoded(path), m_tariffs);
        m_filePath = QFileInfo(path).absoluteFilePath();
        setWindowModified(false);
        updateTitle();
        rememberFile(m_filePath);
        saved = true;
    });
    return saved;
}

void ComparisonWindow::addFromFile() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Добавить тарифы из файла"), fileDialogFolder(),
        QString::fromUtf8(kTariffFilter), nullptr, QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty())
        addTariffs(readTariffFile(encoded(path), m_separators.decimal).tariffs);
}

void ComparisonWindow::addFromCalculator() {
    // The calculator's settings are read like any other tariff file. The tariffs are only added,
    // so the comparison keeps its own file.
    addTariffs(
        readTariffFile(encoded(WindowSettings::calculatorFile()), m_separators.decimal).tariffs);
}

void ComparisonWindow::exportChart(bool svg) {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Экспорт графика"), fileDialogFolder(),
        svg ? QStringLiteral("SVG (*.svg)") : QStringLiteral("PNG (*.png)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    // Both exports draw the chart widget itself, so the picture shows the range and currency now
    // on screen. Their errors pass up to the guarded of the menu command.
    if (svg)
        exportSvg(*m_chart, path);
    else
        exportPng(*m_chart, path);
}

void ComparisonWindow::exportTable() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Экспорт таблицы"), fileDialogFolder(), QStringLiteral("CSV (*.csv)"),
        nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    // The writer hands over the text in pieces. They are gathered here and written in one go, so
    // an error while the table is being made leaves an existing file untouched.
    QByteArray csv;
    writeComparisonCsv(*m_comparison, m_currency, m_separators.decimal,
                       [&](std::string_view bytes) {
                           csv.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
                       });
    exportBytes(path, csv);
}

void ComparisonWindow::rememberFile(const QString& path) {
    m_settings.addRecentFile(path);
    updateRecentMenu();
}

void ComparisonWindow::updateRecentMenu() {
    m_recentMenu->clear();
    const QStringList files = m_settings.recentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* action = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        connect(action, &QAction::triggered, this, [this, path] {
            // These entries are not made by menuCommand, so they bring their own guarded. It
            // covers both the question about unsaved changes and the reading, and a refusal leaves
            // the comparison open.
            guarded([this, path] {
                if (mayDiscard())
                    openFile(path);
            });
        });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

void ComparisonWindow::closeEvent(QCloseEvent* event) {
    // Starts as false, so an error while asking or saving keeps the window open with its changes.
    bool may = false;
    guarded([&] { may = mayDiscard(); });
    if (!may) {
        event->ignore();
        return;
    }
    // Stored only once closing is certain, and synced here rather than left to the end of the
    // program.
    m_settings.setGeometry(saveGeometry());
    m_settings.sync();
    event->accept();
}

} // namespace tariff
