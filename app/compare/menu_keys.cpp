#include "app/compare/menu_keys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <utility>

namespace tariff {

namespace {

// The keys of the US layout, unshifted and shifted, beside the letters the
// Russian layout has there.
constexpr std::pair<char16_t, char16_t> kRussianKeys[] = {
    {u'q', u'й'}, {u'w', u'ц'}, {u'e', u'у'}, {u'r', u'к'}, {u't', u'е'},  {u'y', u'н'},
    {u'u', u'г'}, {u'i', u'ш'}, {u'o', u'щ'}, {u'p', u'з'}, {u'[', u'х'},  {u']', u'ъ'},
    {u'a', u'ф'}, {u's', u'ы'}, {u'd', u'в'}, {u'f', u'а'}, {u'g', u'п'},  {u'h', u'р'},
    {u'j', u'о'}, {u'k', u'л'}, {u'l', u'д'}, {u';', u'ж'}, {u'\'', u'э'}, {u'z', u'я'},
    {u'x', u'ч'}, {u'c', u'с'}, {u'v', u'м'}, {u'b', u'и'}, {u'n', u'т'},  {u'm', u'ь'},
    {u',', u'б'}, {u'.', u'ю'}, {u'`', u'ё'}, {u'{', u'х'}, {u'}', u'ъ'},  {u':', u'ж'},
    {u'"', u'э'}, {u'<', u'б'}, {u'>', u'ю'}, {u'~', u'ё'},
};

// The unshifted key of a Cyrillic letter, or a null QChar.
QChar keyOfCyrillic(QChar letter) {
    const QChar lower = letter.toLower();
    for (const auto& [key, cyrillic] : kRussianKeys)
        if (cyrillic == lower.unicode())
            return QChar(key);
    return {};
}

// The letter of an item's text ("&Файл" -> 'Ф'), upper case, as Qt reads
// it; a null QChar without one.
QChar mnemonicOf(const QAction* action) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
    if (mnemonic.isEmpty())
        return {};
    return QChar(static_cast<char16_t>(mnemonic[0].key())).toUpper();
}

bool hasMnemonic(const QWidget& menu, QChar letter) {
    const QChar upper = letter.toUpper();
    for (const QAction* action : menu.actions())
        if (action->isVisible() && mnemonicOf(action) == upper)
            return true;
    return false;
}

} // namespace

QChar MenuKeys::cyrillicOnKey(QChar latin) {
    const QChar lower = latin.toLower();
    for (const auto& [key, cyrillic] : kRussianKeys)
        if (key == lower.unicode())
            return QChar(cyrillic);
    return {};
}

MenuKeys::MenuKeys(QMenuBar* menuBar) : QObject(menuBar), m_menuBar(menuBar) {
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), menuBar);
    f10->setContext(Qt::WindowShortcut);
    f10->setWhatsThis(QStringLiteral("открыть меню"));
    connect(f10, &QShortcut::activated, this, [this] {
        for (QAction* menu : m_menuBar->actions())
            if (menu->isVisible() && menu->isEnabled()) {
                m_menuBar->setActiveAction(menu);
                return;
            }
    });

    // The bar itself too: after Alt alone it takes the letters.
    menuBar->installEventFilter(this);
    QList<QChar> letters;
    for (const QAction* menu : menuBar->actions())
        letters << mnemonicOf(menu);
    for (QAction* menu : menuBar->actions()) {
        if (menu->menu() != nullptr)
            watchMenu(menu->menu());
        const QChar key = keyOfCyrillic(mnemonicOf(menu));
        // A Latin letter of the bar's own stays the bar's.
        if (key.isNull() || letters.contains(key.toUpper()))
            continue;
        auto* shortcut = new QShortcut(
            QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.toUpper().unicode()))),
            menuBar);
        shortcut->setContext(Qt::WindowShortcut);
        auto open = [this, menu] {
            if (menu->isVisible() && menu->isEnabled())
                m_menuBar->setActiveAction(menu);
        };
        // With the Russian layout Qt may match Alt+Ф and this Alt+A both
        // (it also tries a non-Latin key's Latin twin); both open the menu.
        connect(shortcut, &QShortcut::activated, this, open);
        connect(shortcut, &QShortcut::activatedAmbiguously, this, open);
    }
}

void MenuKeys::watchMenu(QMenu* menu) {
    menu->installEventFilter(this);
    for (const QAction* action : menu->actions())
        if (action->menu() != nullptr)
            watchMenu(action->menu());
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* menu = qobject_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (menu == nullptr || key->text().size() != 1 ||
        (modifiers & ~(Qt::ShiftModifier | Qt::AltModifier)) != Qt::NoModifier)
        return false;
    const QChar typed = key->text().front();
    const QChar letter = cyrillicOnKey(typed);
    if (letter.isNull() || hasMnemonic(*menu, typed) || !hasMnemonic(*menu, letter))
        return false;
    // Menus find their items by the event's text.
    QKeyEvent russian(QEvent::KeyPress, Qt::Key(letter.toUpper().unicode()), key->modifiers(),
                      QString(letter), key->isAutoRepeat());
    QCoreApplication::sendEvent(menu, &russian);
    return true;
}

} // namespace tariff
