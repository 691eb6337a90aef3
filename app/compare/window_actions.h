#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>

class QAction;
class QMainWindow;
class QMenu;

namespace tariff {

class TariffList;

// Every command of the comparison window's menus and keys, in menu order.
enum class Command {
    newComparison,
    open,
    recentFiles, // the submenu of the last files
    addFromFile,
    fromCalculator,
    openCallLog,
    closeCallLog,
    save,
    saveAs,
    exportPng,
    exportSvg,
    exportCsv,
    exportPdf,
    print,
    quit,
    undo,
    redo,
    addTariff,
    duplicateTariff,
    renameTariff,
    removeTariff,
    moveUp,
    moveDown,
    toTariffList,
    inDollars,
    inRubles,
    chartRange,
    callZone,
    sharesFromLog,
    callsPanel,
    monthsView,
    help,
    about,
    count // not a command: how many there are
};

inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::count);

// The window's menus, keys and menu letters, built from one table of
// commands (window_actions.cpp) on the window's menu bar; the tariff list
// gets the tariff commands as its context menu and the removal as its own
// key. A command chosen, by its menu item or its key, is told as chosen().
class WindowActions : public QObject {
    Q_OBJECT

public:
    // recentFiles goes into «Файл» as it is.
    WindowActions(QMainWindow& window, QMenu& recentFiles, TariffList& list);

    QAction* action(Command command) const;
    // The command's key as the menus show it ("Ctrl+T").
    QString keysOf(Command command) const;
    // The tariff commands that need a current tariff.
    void enableTariffCommands(bool enabled);
    // The list's context menu: the tariff commands but the one to the list.
    QMenu* listMenu() const { return m_listMenu; }

signals:
    // A command's item or key; a check box's too when it is switched, a
    // choice (the currency) only when it is chosen.
    void chosen(Command command);

private:
    std::array<QAction*, kCommandCount> m_actions{};
    QMenu* m_listMenu = nullptr;
};

} // namespace tariff
