#pragma once

#include <QString>
#include <QWidget>

class QSplitter;
class QTabBar;

namespace tariff {

// Two parts of the window side by side while there is room for both at their
// least widths, else one at a time under a tab bar with their titles, so that
// a small screen still shows each part whole: the chart and the panel «Мои
// звонки», the table of levels and the break-even list. The line between
// the two moves while they are side by side. The second part may be left out
// (no call log): the first then has the whole place, without a tab bar.
class PanePair : public QWidget {
    Q_OBJECT

public:
    PanePair(const QString& firstTitle, const QString& secondTitle, QWidget* parent);

    // The parts are laid out here from now on; second may come later.
    void setFirst(QWidget* first);
    void setSecond(QWidget* second);
    // Whether the second part takes a place at all.
    void setSecondShown(bool shown);
    bool secondShown() const { return m_secondShown; }

    // Both parts in view, beside each other.
    bool sideBySide() const { return m_second != nullptr && m_secondShown && m_sideBySide; }
    // One part at a time, under the tab bar.
    bool oneAtATime() const { return m_second != nullptr && m_secondShown && !m_sideBySide; }
    QTabBar* tabBar() const { return m_tabs; }
    // The part shown when one at a time: 0 the first, 1 the second.
    int current() const;
    void setCurrent(int part);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    // The user chose the other tab.
    void chosen(int part);
    // The parts went from side by side to one at a time or back.
    void arranged();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    bool hasBoth() const { return m_second != nullptr && m_secondShown; }

    QTabBar* m_tabs = nullptr;
    QSplitter* m_split = nullptr;
    QWidget* m_first = nullptr;
    QWidget* m_second = nullptr;
    bool m_secondShown = true;
    bool m_sideBySide = true;
    bool m_arranging = false;
};

} // namespace tariff
