// Numbers typed as people type them in the comparison window, by real keys
// at 800×600 and at 1366×768: '.' and ',' are both the decimal point of a
// price; Escape takes back what was typed in a field or while renaming,
// leaving no step and no mark of a change; Tab goes through the editor's
// fields as they are laid out.

#include "app/compare/comparison_window.h"
#include "app/compare/folding_box.h"
#include "app/compare/tariff_editor.h"
#include "core/tariff/tariff_terms.h"
#include "gui/numeric_edit.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/window/form_driver.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>

#include <cstdlib>
#include <string>
#include <tuple>

namespace tariff {

namespace {

const QString kExamples = QStringLiteral(TARIFF_EXAMPLES_DIR);

} // namespace

class ComparisonWindowTypingTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void init();
    void aPointOrACommaIsTheDecimalPoint_data();
    void aPointOrACommaIsTheDecimalPoint();
    void escapeTakesBackAFieldAndARename_data();
    void escapeTakesBackAFieldAndARename();
    void tabFollowsTheEditorsLayout();

private:
    void resizeTo(QSize size);
    TariffEditor& editor() { return *window().editor(); }
    QString undoText() { return window().findChild<QAction*>(QStringLiteral("Undo"))->text(); }
    // The field entered by Tab's way (its text selected) and typed over.
    void typeOver(QWidget* field, const QString& keys);
    Extended outgoingDayPrice() { return window().tariffs()[0].params.outgoing.dayPrice; }
};

void ComparisonWindowTypingTest::init() {
    ComparisonTestCase::init();
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
}

void ComparisonWindowTypingTest::resizeTo(QSize size) {
    window().resize(size);
    QTRY_COMPARE(window().size(), size);
}

void ComparisonWindowTypingTest::typeOver(QWidget* field, const QString& keys) {
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, keys);
}

void ComparisonWindowTypingTest::aPointOrACommaIsTheDecimalPoint_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("shown"); // once left
    // The tests' window has Russian settings: the separator is ','.
    QTest::newRow("800x600, a point") << QSize(800, 600) << "0.02" << 0.02 << "0,0200";
    QTest::newRow("800x600, a comma") << QSize(800, 600) << "0,03" << 0.03 << "0,0300";
    QTest::newRow("1366x768, a point") << QSize(1366, 768) << ".5" << 0.5 << "0,5000";
    QTest::newRow("1366x768, a second point dropped")
        << QSize(1366, 768) << "0.0.7" << 0.07 << "0,0700";
}

// Under Russian settings «0.02» is 0.02, not 002: the price, its line and
// the file all take it.
void ComparisonWindowTypingTest::aPointOrACommaIsTheDecimalPoint() {
    QFETCH(QSize, size);
    QFETCH(QString, keys);
    QFETCH(double, price);
    QFETCH(QString, shown);
    resizeTo(size);
    NumericEdit* field = editor().numberEdit("OutDay");
    typeOver(field, keys);
    QCOMPARE(static_cast<double>(outgoingDayPrice()), price);
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(field->text(), shown);
    QCOMPARE(static_cast<double>(outgoingDayPrice()), price);
}

void ComparisonWindowTypingTest::escapeTakesBackAFieldAndARename_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1366x768") << QSize(1366, 768);
}

// A price typed (and priced at once) and Escape: the price as it was, also
// after the next Tab, no step to undo and no mark of a change. The same for
// the night's start stepped with Up, the billing unit after a few keys and
// a name typed after F2.
void ComparisonWindowTypingTest::escapeTakesBackAFieldAndARename() {
    QFETCH(QSize, size);
    resizeTo(size);
    QCOMPARE(undoText(), QStringLiteral("&Отменить"));

    NumericEdit* price = editor().numberEdit("OutDay");
    typeOver(price, QStringLiteral("9"));
    QCOMPARE(static_cast<double>(outgoingDayPrice()), 9.0);
    QVERIFY(window().isWindowModified());
    QTest::keyClick(price, Qt::Key_Escape);
    QCOMPARE(price->text(), QStringLiteral("0,05"));
    QCOMPARE(static_cast<double>(outgoingDayPrice()), 0.05);
    QTest::keyClick(price, Qt::Key_Tab);
    QCOMPARE(price->text(), QStringLiteral("0,0500"));
    QCOMPARE(static_cast<double>(outgoingDayPrice()), 0.05);
    QCOMPARE(undoText(), QStringLiteral("&Отменить"));
    QVERIFY(!window().isWindowModified());

    NumericEdit* unit = editor().numberEdit("InPoint");
    typeOver(unit, QStringLiteral("1"));
    QTest::keyClicks(unit, QStringLiteral("5"));
    QCOMPARE(static_cast<double>(window().tariffs()[0].params.incoming.billingUnitSeconds), 15.0);
    QTest::keyClick(unit, Qt::Key_Escape);
    QCOMPARE(static_cast<double>(window().tariffs()[0].params.incoming.billingUnitSeconds), 60.0);

    QTimeEdit* night = editor().clockEdit("NightStart");
    night->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(night->hasFocus());
    QTest::keyClick(night, Qt::Key_Up);
    QCOMPARE(window().tariffs()[0].terms.nightStartMinute, 23 * 60);
    QTest::keyClick(night, Qt::Key_Escape);
    QCOMPARE(night->text(), QStringLiteral("22:00"));
    QCOMPARE(window().tariffs()[0].terms.nightStartMinute, 22 * 60);
    QTest::keyClick(night, Qt::Key_Tab);
    QCOMPARE(window().tariffs()[0].terms.nightStartMinute, 22 * 60);

    press(QKeySequence(Qt::Key_F2));
    QLineEdit* name = editor().nameEdit();
    QCOMPARE(QApplication::focusWidget(), name);
    typeText(name, QStringLiteral("Другое имя"));
    QTest::keyClick(name, Qt::Key_Escape);
    QCOMPARE(name->text(), QStringLiteral("Минутный"));
    QTest::keyClick(name, Qt::Key_Tab);
    QCOMPARE(window().tariffs()[0].name, std::string("Минутный"));
    QCOMPARE(window().tariffList()->item(0)->text(), QStringLiteral("Минутный"));

    QCOMPARE(undoText(), QStringLiteral("&Отменить"));
    QVERIFY(!window().isWindowModified());
}

// From the name, Tab takes each box of the editor in turn, top to bottom:
// its title, then each row top to bottom (a field beside another on the
// same row after it): «Валюта цен» right after «Курс доллара», «Ночь с»
// right after the title of «Звонки». Every term's field comes once.
void ComparisonWindowTypingTest::tabFollowsTheEditorsLayout() {
    resizeTo(QSize(800, 600));
    editor().nameEdit()->setFocus(Qt::TabFocusReason);
    // A time field takes Tab from its hours to its minutes first.
    QWidgetList order;
    const auto wanted = static_cast<qsizetype>(tariffTerms().size() + std::size(kEditorGroups));
    for (std::size_t i = 0; i < 3 * tariffTerms().size() && order.size() < wanted; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (order.isEmpty() || order.back() != QApplication::focusWidget())
            order << QApplication::focusWidget();
    }
    const auto title = [this](EditorGroup group) {
        return static_cast<QWidget*>(editor().groupBox(group)->titleButton());
    };
    QCOMPARE(order.at(0), title(EditorGroup::General));
    QCOMPARE(order.at(1), editor().termEdit("Curs"));
    QCOMPARE(order.at(2), editor().termEdit("Currency"));
    QCOMPARE(order.at(3), editor().termEdit("Ab"));
    const qsizetype calls = order.indexOf(title(EditorGroup::Calls));
    QVERIFY(calls > 0);
    QCOMPARE(order.at(calls + 1), editor().termEdit("NightStart"));
    QCOMPARE(order.at(calls + 2), editor().termEdit("NightEnd"));
    for (const TariffTerm& term : tariffTerms())
        QCOMPARE(order.count(editor().termEdit(term.name)), 1);
    for (EditorGroup group : kEditorGroups)
        QCOMPARE(order.count(title(group)), 1);
    // Where each stands in the editor: box after box, its title first, row
    // after row.
    const auto place = [this](QWidget* widget) {
        const FoldingBox* box = nullptr;
        for (QWidget* up = widget->parentWidget(); up != nullptr && box == nullptr;
             up = up->parentWidget())
            box = qobject_cast<FoldingBox*>(up);
        const QPoint at = widget->mapTo(&editor(), QPoint(0, 0));
        return std::tuple(box != nullptr ? box->y() : -1, at.y() + widget->height() / 2, at.x());
    };
    for (qsizetype i = 1; i < order.size(); ++i) {
        const auto [boxBefore, rowBefore, xBefore] = place(order[i - 1]);
        const auto [box, row, x] = place(order[i]);
        const bool sameRow = std::abs(row - rowBefore) < order[i]->height() / 2;
        QVERIFY2(box > boxBefore || (box == boxBefore && (sameRow ? x > xBefore : row > rowBefore)),
                 qPrintable(order[i - 1]->objectName() + QStringLiteral(" then ") +
                            order[i]->objectName()));
    }
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowTypingTest; });
}

#include "comparison_window_typing_test.moc"
