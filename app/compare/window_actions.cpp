#include "app/compare/window_actions.h"

#include "app/compare/menu_keys.h"
#include "app/compare/tariff_list.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace tariff {

namespace {

enum class Menu { file, edit, tariff, view, help };

struct MenuRow {
    Menu menu;
    const char* title;
};

constexpr MenuRow kMenus[] = {
    {Menu::file, "&Файл"}, {Menu::edit, "&Правка"},  {Menu::tariff, "&Тариф"},
    {Menu::view, "&Вид"},  {Menu::help, "&Справка"},
};

// A command's key: the platform's binding of a standard key, a combination
// spelled out, or none.
struct Shortcut {
    constexpr Shortcut() = default;
    constexpr Shortcut(QKeySequence::StandardKey key) : standard(key) {}
    constexpr Shortcut(QKeyCombination key) : combination(key), spelledOut(true) {}
    constexpr Shortcut(Qt::Key key) : combination(key), spelledOut(true) {}

    QKeySequence sequence() const {
        if (standard != QKeySequence::UnknownKey)
            return QKeySequence(standard);
        return spelledOut ? QKeySequence(combination) : QKeySequence();
    }

    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    QKeyCombination combination;
    bool spelledOut = false;
};

enum class Kind {
    command,
    submenu,  // the recent files, made elsewhere
    checkBox, // told at each switch
    currency, // one of a group, told when chosen
};

struct ActionRow {
    Command command;
    Menu menu;
    const char* text = nullptr; // with its menu letter
    Shortcut keys = {};
    Kind kind = Kind::command;
    bool separatorBefore = false;
    bool needsTariff = false; // enabled only with a current tariff
    bool inListMenu = false;
    bool listKeyOnly = false; // the key works only in the tariff list
    bool enabledAtFirst = true;
    const char* objectName = nullptr;
    Shortcut alsoKeys = {}; // a second key, not shown in the menu
};

// Rows of one menu together, in the menu's order. Shortcuts stay clear of
// the line edits' own Ctrl keys (Ctrl+E, Ctrl+K, Ctrl+D edit the text on
// X11), so they work from any field.
constexpr ActionRow kRows[] = {
    {Command::newComparison, Menu::file, "&Новое сравнение", QKeySequence::New},
    {Command::open, Menu::file, "&Открыть…", QKeySequence::Open},
    {Command::recentFiles, Menu::file, nullptr, {}, Kind::submenu},
    {Command::addFromFile, Menu::file, "&Добавить тарифы из файла…", Qt::CTRL | Qt::Key_I},
    {Command::fromCalculator, Menu::file, "Из &калькулятора", Qt::CTRL | Qt::SHIFT | Qt::Key_K},
    {.command = Command::openCallLog,
     .menu = Menu::file,
     .text = "Открыть &журнал звонков…",
     .keys = Qt::CTRL | Qt::Key_L,
     .separatorBefore = true},
    {.command = Command::closeCallLog,
     .menu = Menu::file,
     .text = "&Закрыть журнал",
     .enabledAtFirst = false},
    {.command = Command::save,
     .menu = Menu::file,
     .text = "&Сохранить",
     .keys = QKeySequence::Save,
     .separatorBefore = true},
    // Spelled out: X11 without a desktop's key scheme binds nothing to SaveAs.
    {Command::saveAs, Menu::file, "Со&хранить как…", Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    {.command = Command::exportPng,
     .menu = Menu::file,
     .text = "Экспорт графика в P&NG…",
     .keys = Qt::CTRL | Qt::SHIFT | Qt::Key_E,
     .separatorBefore = true},
    {Command::exportSvg, Menu::file, "Экспорт графика в S&VG…", Qt::CTRL | Qt::ALT | Qt::Key_E},
    {Command::exportCsv, Menu::file, "Экспорт &таблицы в CSV…", Qt::CTRL | Qt::SHIFT | Qt::Key_C},
    {Command::exportPdf, Menu::file, "Экспорт в P&DF…", Qt::CTRL | Qt::SHIFT | Qt::Key_P},
    {Command::print, Menu::file, "Пе&чать…", QKeySequence::Print},
    {.command = Command::quit,
     .menu = Menu::file,
     .text = "В&ыход",
     .keys = QKeySequence::Quit,
     .separatorBefore = true},

    {.command = Command::undo,
     .menu = Menu::edit,
     .text = "&Отменить",
     .keys = QKeySequence::Undo,
     .enabledAtFirst = false,
     .objectName = "Undo"},
    // Ctrl+Y as well, as many programs have it.
    {.command = Command::redo,
     .menu = Menu::edit,
     .text = "&Повторить",
     .keys = Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
     .enabledAtFirst = false,
     .objectName = "Redo",
     .alsoKeys = Qt::CTRL | Qt::Key_Y},

    {.command = Command::addTariff,
     .menu = Menu::tariff,
     .text = "&Добавить",
     .keys = Qt::CTRL | Qt::Key_T,
     .inListMenu = true},
    {.command = Command::duplicateTariff,
     .menu = Menu::tariff,
     .text = "Ду&блировать",
     .keys = Qt::CTRL | Qt::SHIFT | Qt::Key_D,
     .needsTariff = true,
     .inListMenu = true},
    {.command = Command::renameTariff,
     .menu = Menu::tariff,
     .text = "&Переименовать",
     .keys = Qt::Key_F2,
     .needsTariff = true,
     .inListMenu = true},
    // Delete removes a tariff only from the list: in a field it deletes text.
    {.command = Command::removeTariff,
     .menu = Menu::tariff,
     .text = "&Удалить",
     .keys = QKeySequence::Delete,
     .needsTariff = true,
     .inListMenu = true,
     .listKeyOnly = true},
    {.command = Command::moveUp,
     .menu = Menu::tariff,
     .text = "&Выше",
     .keys = Qt::CTRL | Qt::Key_Up,
     .needsTariff = true,
     .inListMenu = true},
    {.command = Command::moveDown,
     .menu = Menu::tariff,
     .text = "&Ниже",
     .keys = Qt::CTRL | Qt::Key_Down,
     .needsTariff = true,
     .inListMenu = true},
    {Command::toTariffList, Menu::tariff, "К &списку тарифов", Qt::CTRL | Qt::SHIFT | Qt::Key_L},

    {Command::inDollars, Menu::view, "В &долларах", Qt::CTRL | Qt::Key_1, Kind::currency},
    {Command::inRubles, Menu::view, "В &рублях", Qt::CTRL | Qt::Key_2, Kind::currency},
    {Command::chartRange, Menu::view, "Диапа&зон графика", Qt::CTRL | Qt::Key_G},
    {Command::callZone, Menu::view, "&Часовой пояс…"},
    // Checked and enabled as the document says, by the window.
    {.command = Command::sharesFromLog,
     .menu = Menu::view,
     .text = "Доли из &журнала",
     .keys = Qt::CTRL | Qt::SHIFT | Qt::Key_J,
     .kind = Kind::checkBox,
     .separatorBefore = true,
     .enabledAtFirst = false,
     .objectName = "SharesFromLog"},
    // Checked while the panel is in view, enabled while it and the chart are
    // one at a time (by the window).
    {.command = Command::callsPanel,
     .menu = Menu::view,
     .text = "&Мои звонки",
     .keys = Qt::Key_F9,
     .kind = Kind::checkBox,
     .enabledAtFirst = false,
     .objectName = "CallsPanelShown"},
    // Checked while «По месяцам» is the lower tab, enabled while the logs
    // price plan tariffs by months (by the window).
    {.command = Command::monthsView,
     .menu = Menu::view,
     .text = "&По месяцам",
     .keys = Qt::CTRL | Qt::Key_M,
     .kind = Kind::checkBox,
     .enabledAtFirst = false,
     .objectName = "MonthsViewShown"},

    {Command::help, Menu::help, "&Справка", QKeySequence::HelpContents},
    {Command::about, Menu::help, "&О программе"},
};

// One row for each command, in the enum's order, so a command's row is found
// by its value.
constexpr bool eachCommandInItsPlace() {
    std::size_t place = 0;
    for (const ActionRow& row : kRows)
        if (static_cast<std::size_t>(row.command) != place++)
            return false;
    return place == kCommandCount;
}
static_assert(eachCommandInItsPlace());

const char* titleOf(Menu menu) {
    for (const MenuRow& row : kMenus)
        if (row.menu == menu)
            return row.title;
    return "";
}

} // namespace

WindowActions::WindowActions(QMainWindow& window, QMenu& recentFiles, TariffList& list)
    : QObject(&window) {
    QMenuBar* bar = window.menuBar();
    QMenu* menu = nullptr;
    const ActionRow* previous = nullptr;
    auto* currencies = new QActionGroup(this);
    for (const ActionRow& row : kRows) {
        if (previous == nullptr || previous->menu != row.menu)
            menu = bar->addMenu(QString::fromUtf8(titleOf(row.menu)));
        else if (row.separatorBefore)
            menu->addSeparator();
        previous = &row;
        const auto place = static_cast<std::size_t>(row.command);
        if (row.kind == Kind::submenu) {
            m_actions[place] = menu->addMenu(&recentFiles);
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(row.text));
        m_actions[place] = action;
        if (row.alsoKeys.sequence().isEmpty())
            action->setShortcut(row.keys.sequence());
        else
            action->setShortcuts({row.keys.sequence(), row.alsoKeys.sequence()});
        if (row.objectName != nullptr)
            action->setObjectName(QString::fromLatin1(row.objectName));
        action->setEnabled(row.enabledAtFirst);
        if (row.listKeyOnly) {
            action->setShortcutContext(Qt::WidgetShortcut);
            list.addAction(action);
        }
        const Command command = row.command;
        switch (row.kind) {
        case Kind::command:
            connect(action, &QAction::triggered, this, [this, command] { emit chosen(command); });
            break;
        case Kind::checkBox:
            action->setCheckable(true);
            connect(action, &QAction::toggled, this, [this, command] { emit chosen(command); });
            break;
        case Kind::currency:
            action->setCheckable(true);
            currencies->addAction(action);
            connect(action, &QAction::toggled, this, [this, command](bool on) {
                if (on)
                    emit chosen(command);
            });
            break;
        case Kind::submenu:
            break;
        }
    }

    m_listMenu = new QMenu(&list);
    m_listMenu->setObjectName(QStringLiteral("TariffListMenu"));
    for (const ActionRow& row : kRows)
        if (row.inListMenu)
            m_listMenu->addAction(action(row.command));
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&list, &QWidget::customContextMenuRequested, this, [this, &list](const QPoint& at) {
        m_listMenu->popup(list.viewport()->mapToGlobal(at));
    });

    new MenuKeys(bar);
}

QAction* WindowActions::action(Command command) const {
    return m_actions[static_cast<std::size_t>(command)];
}

QString WindowActions::keysOf(Command command) const {
    return action(command)->shortcut().toString(QKeySequence::NativeText);
}

void WindowActions::enableTariffCommands(bool enabled) {
    for (const ActionRow& row : kRows)
        if (row.needsTariff)
            action(row.command)->setEnabled(enabled);
}

} // namespace tariff
