#pragma once

#include "gui/numeric_edit.h"
#include "gui/separators.h"

#include <QObject>

#include <memory>

class QPushButton;
class QWidget;

namespace tariff {

inline const Separators kRussian{',', QChar(0x00a0)};
inline const Separators kEnglish{'.', QLatin1Char(',')};

// A window with a button and three fields: no decimals shown as "0", one
// decimal shown as "0.0" and four decimals shown as "0.0000", in tab order.
class NumericEditTestCase : public QObject {
    Q_OBJECT

protected slots:
    void init();
    void cleanup();

protected:
    NumericEdit* field(int decimals) const;
    void tabInto(QWidget* widget);
    // After an error box: the field has its window's focus back, and the
    // keyboard once the window manager has made the window active again.
    void expectFocusBackIn(QWidget* field);

    std::unique_ptr<QWidget> m_window;
    QPushButton* m_button = nullptr;
    NumericEdit* m_whole = nullptr;
    NumericEdit* m_one = nullptr;
    NumericEdit* m_four = nullptr;
};

} // namespace tariff
