#pragma once

#include <QString>

#include <vector>

class QMenuBar;
class QWidget;

namespace tariff {

// A key of the window and what it does, as the help lists it.
struct HelpKey {
    QString keys;    // "Ctrl+T"
    QString meaning; // "Тариф → Добавить"
};

// A menu item whose text changes as the window works («Отменить: изменение
// цены») keeps its lasting name in this property, which the help lists.
inline constexpr char kLastingMenuText[] = "lastingMenuText";

// The window's keys as they are now, read from the window itself so the help
// cannot name a key that does something else: every menu command with a
// shortcut (all its keys), menu by menu, then the window's other shortcuts
// that say what they do (QShortcut's whatsThis).
std::vector<HelpKey> windowKeys(const QMenuBar& menus, const QWidget& window);

// The comparison window's help, as HTML: what each part shows, the keys, the
// keys of a tariff file and where the files are kept.
QString comparisonHelp(const std::vector<HelpKey>& keys);

} // namespace tariff
