#pragma once

#include <QChar>
#include <QObject>

class QMenu;
class QMenuBar;

namespace tariff {

// The keyboard's ways into the menus beside Alt and the menus' letters: F10
// opens the first menu, and the letters work with the Latin keyboard layout
// too. The menus' letters are Cyrillic («&Файл» is Alt+Ф); a user whose
// layout is Latin at the moment presses the same key and gets Alt+A, so a
// Latin key counts as the Cyrillic letter in its place on the standard
// Russian layout (ЙЦУКЕН over QWERTY). A menu item whose own letter is Latin
// («P&NG») keeps that key.
class MenuKeys : public QObject {
    Q_OBJECT

public:
    // For the bar, its menus at this point and their submenus.
    explicit MenuKeys(QMenuBar* menuBar);

    // The lower-case Cyrillic letter in the key's place, or a null QChar:
    // 'a' and 'A' give 'ф', ';' gives 'ж'.
    static QChar cyrillicOnKey(QChar latin);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchMenu(QMenu* menu);

    QMenuBar* m_menuBar;
};

} // namespace tariff
