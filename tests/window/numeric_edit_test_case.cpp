#include "tests/window/numeric_edit_test_case.h"

#include "gui/tariff_application.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace tariff {

void NumericEditTestCase::expectFocusBackIn(QWidget* field) {
    QTRY_COMPARE(m_window->focusWidget(), field);
    // Which window the manager activates once the box is gone is its own
    // choice (on a loaded machine it has been none at all): what the field
    // owns is its window's focus, so ask for the activation when it does not
    // come, then check that the keyboard goes to the field.
    if (!QTest::qWaitForWindowActive(m_window.get(), 5000))
        m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get(), 30000));
    QCOMPARE(QApplication::focusWidget(), field);
}

void NumericEditTestCase::init() {
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_button = new QPushButton(QStringLiteral("Button"), m_window.get());
    m_whole = new NumericEdit(0, NumberPattern::required(0), &TariffApplication::reportError,
                              m_window.get());
    m_one = new NumericEdit(1, NumberPattern::required(1), &TariffApplication::reportError,
                            m_window.get());
    m_four = new NumericEdit(4, NumberPattern::required(4), &TariffApplication::reportError,
                             m_window.get());
    for (NumericEdit* edit : {m_whole, m_one, m_four}) {
        edit->setSeparators(kRussian);
        layout->addWidget(edit);
    }
    layout->insertWidget(0, m_button);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_button->setFocus();
}

void NumericEditTestCase::cleanup() {
    m_window.reset();
}

NumericEdit* NumericEditTestCase::field(int decimals) const {
    return decimals == 0 ? m_whole : decimals == 1 ? m_one : m_four;
}

void NumericEditTestCase::tabInto(QWidget* widget) {
    widget->previousInFocusChain()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), widget);
}

} // namespace tariff
