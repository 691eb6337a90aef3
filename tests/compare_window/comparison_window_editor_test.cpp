// The editor of the comparison window by real keys and clicks, at 800×600
// and 1366×768: its groups «Общие», «Пакет», «Звонки», «SMS и интернет»,
// «Бесплатные номера» each reached by Tab, nothing cut or overlapping; a
// group folded by a click, Space or Enter on its title, its title telling
// the values it hides, the folding kept for the next run; the prices' sign
// following the tariff's currency, undone as any edit; a new tariff the
// starter package in rubles; the package's use the log gives beside it.

#include "app/compare/comparison_window.h"
#include "app/compare/cost_chart.h"
#include "app/compare/folding_box.h"
#include "app/compare/levels_table.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/window_settings.h"
#include "core/tariff/tariff_terms.h"
#include "gui/numeric_edit.h"
#include "gui/qt_text.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/compare_window/layout_faults.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <string>

namespace tariff {

namespace {

const QString kExamples = QStringLiteral(TARIFF_EXAMPLES_DIR);

// A small screen's window and a laptop's.
void addWindowSizes() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1366x768") << QSize(1366, 768);
}

} // namespace

class ComparisonWindowEditorTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void init();
    void everyGroupIsReachedByTabAndWhole_data();
    void everyGroupIsReachedByTabAndWhole();
    void aGroupFoldsByMouseAndKeyAndStaysFolded_data();
    void aGroupFoldsByMouseAndKeyAndStaysFolded();
    void aNewTariffIsTheStarterPackageInRubles();
    void thePricesSignFollowsTheCurrency();
    void aPackageTermIsOneStepUndone();
    void theLogsUseStandsBesideThePackage();

private:
    TariffEditor& editor() { return *window().editor(); }
    void resizeTo(QSize size);
    QScrollArea* editorScroll();
    QString undoText() { return window().findChild<QAction*>(QStringLiteral("Undo"))->text(); }
    // The title of a group as the user sees it.
    QToolButton* title(EditorGroup group) { return editor().groupBox(group)->titleButton(); }
    // Tab from the name until the focus is on the widget; false when a
    // round of every field passed without it.
    bool tabTo(QWidget* target);
    // A new tariff by Ctrl+T on an empty comparison: the starter.
    void addStarter();
    void openLog();
};

void ComparisonWindowEditorTest::init() {
    ComparisonTestCase::init();
    {
        WindowSettings settings;
        settings.setCallZone(QStringLiteral("Europe/Moscow"));
    }
    startWindow();
}

void ComparisonWindowEditorTest::resizeTo(QSize size) {
    window().resize(size);
    QTRY_COMPARE(window().size(), size);
}

QScrollArea* ComparisonWindowEditorTest::editorScroll() {
    // The editor is the content of the scroll area: viewport, then area.
    return qobject_cast<QScrollArea*>(editor().parentWidget()->parentWidget());
}

bool ComparisonWindowEditorTest::tabTo(QWidget* target) {
    editor().nameEdit()->setFocus(Qt::TabFocusReason);
    // A time field takes Tab from its hours to its minutes first.
    for (std::size_t tab = 0; tab < 3 * tariffTerms().size() + 10; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == target)
            return true;
    }
    return false;
}

void ComparisonWindowEditorTest::addStarter() {
    press(QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(window().tariffs().size(), std::size_t{1});
    QTRY_VERIFY(editor().isVisible());
    // The name is being typed: Enter ends it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void ComparisonWindowEditorTest::openLog() {
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), kExamples + QStringLiteral("/calls.xml"));
    QTRY_VERIFY_WITH_TIMEOUT(window().myCallsLabel()->isVisible(), 60000);
}

void ComparisonWindowEditorTest::everyGroupIsReachedByTabAndWhole_data() {
    addWindowSizes();
}

// With the example tariffs and log, every group's title is reached by Tab
// and scrolled wholly into view, and then its first field; nothing in the
// window is cut or over another, the editor's labels under the fields too.
void ComparisonWindowEditorTest::everyGroupIsReachedByTabAndWhole() {
    QFETCH(QSize, size);
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
    resizeTo(size);
    openLog();
    QTRY_VERIFY(editor().logUseLabel("OutPackageMinutes")->isVisible());
    for (EditorGroup group : kEditorGroups) {
        QToolButton* groupTitle = title(group);
        QVERIFY2(tabTo(groupTitle), editorGroupCaption(group).data());
        QTRY_COMPARE(groupTitle->visibleRegion().boundingRect(), groupTitle->rect());
        QCOMPARE(groupTitle->text(), qtText(editorGroupCaption(group)));
        QTest::keyClick(groupTitle, Qt::Key_Tab);
        QWidget* field = QApplication::focusWidget();
        QVERIFY(editor().isAncestorOf(field));
        QCOMPARE(field->parentWidget(), editor().groupBox(group)->body());
        QTRY_COMPARE(field->visibleRegion().boundingRect(), field->rect());
    }
    editorScroll()->verticalScrollBar()->setValue(0);
    // Once laid out again: the log's figures came in while Tab went round.
    QTRY_VERIFY2(layoutFaults(window()).isEmpty(),
                 qPrintable(layoutFaults(window()).join(QLatin1Char('\n'))));
    // Each field of the table stands in the box of its group.
    for (const TariffTerm& term : tariffTerms())
        QVERIFY2(editor().groupBox(term.editorGroup)->isAncestorOf(editor().termEdit(term.name)),
                 term.name.data());
}

void ComparisonWindowEditorTest::aGroupFoldsByMouseAndKeyAndStaysFolded_data() {
    addWindowSizes();
}

// «Пакет» of the starter holds three values set (500 minutes, 100 SMS,
// 20480 MB): folded, its title says so. A click folds it, Space on its
// title unfolds it, Enter folds it again; the next run shows it folded.
void ComparisonWindowEditorTest::aGroupFoldsByMouseAndKeyAndStaysFolded() {
    QFETCH(QSize, size);
    resizeTo(size);
    addStarter();
    FoldingBox* package = editor().groupBox(EditorGroup::Package);
    QToolButton* packageTitle = title(EditorGroup::Package);
    QWidget* minutes = editor().termEdit("OutPackageMinutes");
    QVERIFY(!package->folded());
    QVERIFY(minutes->isVisible());
    QCOMPARE(packageTitle->text(), QStringLiteral("Пакет"));

    // Folding is no edit of the comparison: no step to undo.
    const QString undoBefore = undoText();
    editorScroll()->ensureWidgetVisible(packageTitle);
    QTest::mouseClick(packageTitle, Qt::LeftButton, {}, packageTitle->rect().center());
    QTRY_VERIFY(!minutes->isVisible());
    QVERIFY(package->folded());
    QCOMPARE(packageTitle->text(), QStringLiteral("Пакет — свёрнуто, задано значений: 3"));
    // «Бесплатные номера» of the starter holds none.
    QVERIFY(tabTo(title(EditorGroup::FreeNumbers)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QTRY_COMPARE(title(EditorGroup::FreeNumbers)->text(),
                 QStringLiteral("Бесплатные номера — свёрнуто"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(!editor().groupBox(EditorGroup::FreeNumbers)->folded());

    // Folded, the package's fields are no stop of Tab.
    QVERIFY(tabTo(packageTitle));
    QTest::keyClick(packageTitle, Qt::Key_Tab);
    QVERIFY(!package->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(tabTo(packageTitle));
    QTest::keyClick(packageTitle, Qt::Key_Space);
    QTRY_VERIFY(minutes->isVisible());
    QCOMPARE(packageTitle->text(), QStringLiteral("Пакет"));
    QTest::keyClick(packageTitle, Qt::Key_Return);
    QTRY_VERIFY(!minutes->isVisible());
    QCOMPARE(undoText(), undoBefore);

    startWindow();
    resizeTo(size);
    addStarter();
    QVERIFY(editor().groupBox(EditorGroup::Package)->folded());
    QVERIFY(!editor().groupBox(EditorGroup::FreeNumbers)->folded());
    QVERIFY(!editor().groupBox(EditorGroup::General)->folded());
    QVERIFY(!editor().termEdit("OutPackageMinutes")->isVisible());
}

// Ctrl+T with no tariff the calculator kept: 450 ₽ a month with 500
// minutes, 100 SMS and 20 GB, 2 ₽ a minute past them, shown as such.
void ComparisonWindowEditorTest::aNewTariffIsTheStarterPackageInRubles() {
    addStarter();
    QCOMPARE(window().chart()->lines().size(), std::size_t{1});
    QCOMPARE(static_cast<QComboBox*>(editor().termEdit("Currency"))->currentText(),
             QStringLiteral("RUB"));
    QCOMPARE(editor().numberEdit("Ab")->text(), QStringLiteral("450,0"));
    QCOMPARE(editor().numberEdit("OutDay")->text(), QStringLiteral("2,0000"));
    QCOMPARE(editor().wholeEdit("OutPackageMinutes")->value(), 500);
    QCOMPARE(editor().wholeEdit("PackageSms")->value(), 100);
    QCOMPARE(editor().wholeEdit("PackageMegabytes")->value(), 20480);
    QCOMPARE(editor().wholeEdit("DataStepMegabytes")->value(), 1024);
    QCOMPARE(editor().numberEdit("DataStepPrice")->text(), QStringLiteral("100,0000"));
    QCOMPARE(editor().unitLabel("Ab")->text(), QStringLiteral("₽"));

    // Saved, its section holds the terms that differ from their defaults
    // and no other.
    const QString file = path("starter.ini");
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), file);
    QTRY_VERIFY(QFileInfo::exists(file));
    const std::string text = test::readBytes(file.toStdString());
    for (const char* line :
         {"Currency=RUB", "Ab_Value=450", "OutPackageMinutes=500", "PackageSms=100", "SmsPrice=2",
          "PackageMegabytes=20480", "DataStepMegabytes=1024", "DataStepPrice=100"})
        QVERIFY2(text.find(std::string(line) + "\r\n") != std::string::npos ||
                     text.find(std::string(line) + "\n") != std::string::npos,
                 line);
    for (const char* key : {"DailyFee", "BillingDay", "FreeNumbers", "OutConnectionFee",
                            "MinimumSeconds", "GraceSeconds", "NightStart"})
        QVERIFY2(text.find(key) == std::string::npos, key);
}

// Each price's sign after its field follows «Валюта цен»: ₽ for RUB, $ for
// USD, chosen by keys; the choice is one step, undone with the sign.
void ComparisonWindowEditorTest::thePricesSignFollowsTheCurrency() {
    resizeTo(QSize(800, 600));
    addStarter();
    const char* prices[] = {"Ab",       "DailyFee",     "InDay", "OutNight", "OutConnectionFee",
                            "SmsPrice", "DataStepPrice"};
    for (const char* price : prices)
        QCOMPARE(editor().unitLabel(price)->text(), QStringLiteral("₽"));
    // Not a price: its unit stays.
    QCOMPARE(editor().unitLabel("Curs")->text(), QStringLiteral("руб."));

    auto* currency = static_cast<QComboBox*>(editor().termEdit("Currency"));
    QVERIFY(tabTo(currency));
    QTest::keyClick(currency, Qt::Key_Up);
    QCOMPARE(currency->currentText(), QStringLiteral("USD"));
    for (const char* price : prices)
        QCOMPARE(editor().unitLabel(price)->text(), QStringLiteral("$"));
    QCOMPARE(tariffTerm("Currency").valueIn(window().tariffs()[0]), kUsd);
    QCOMPARE(editor().numberEdit("Ab")->accessibleName(), QStringLiteral("Абонентская плата, $"));

    press(QKeySequence::Undo);
    QTRY_COMPARE(currency->currentText(), QStringLiteral("RUB"));
    QCOMPARE(tariffTerm("Currency").valueIn(window().tariffs()[0]), kRub);
    for (const char* price : prices)
        QCOMPARE(editor().unitLabel(price)->text(), QStringLiteral("₽"));
}

// Minutes typed into the package are the tariff's at once and reprice its
// line, one step named by the field's caption, undone back to the
// starter's 500. Half the talk outgoing: 500 minutes last to 1000 a month,
// 450 ₽ = 5,0 $ there; 300 last to 600, and 1000 minutes cost 450 + 200 × 2
// = 850 ₽ = 9,4 $, 700 minutes 450 + 50 × 2 = 550 ₽ = 6,1 $.
void ComparisonWindowEditorTest::aPackageTermIsOneStepUndone() {
    resizeTo(QSize(1366, 768));
    addStarter();
    LevelsTable* table = window().levelsTable();
    // The rows of 600, 700 and 1000 minutes, the tariff's column.
    const auto costsAt = [table] {
        return QStringList{table->item(59, 1)->text(), table->item(69, 1)->text(),
                           table->item(99, 1)->text()};
    };
    QCOMPARE(costsAt(), (QStringList{"5,0", "5,0", "5,0"}));
    const QList<QPointF> before = window().chart()->lines().front().points;
    QSpinBox* minutes = editor().wholeEdit("OutPackageMinutes");
    QVERIFY(tabTo(minutes));
    QTest::keyClick(minutes, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(minutes, QStringLiteral("300"));
    QTest::keyClick(minutes, Qt::Key_Tab);
    QCOMPARE(tariffTerm("OutPackageMinutes").valueIn(window().tariffs()[0]), 300);
    QVERIFY(window().isWindowModified());
    QCOMPARE(undoText(), QStringLiteral("&Отменить: изменение «Минут в пакете»"));
    QCOMPARE(costsAt(), (QStringList{"5,0", "6,1", "9,4"}));
    QVERIFY(window().chart()->lines().front().points != before);
    // Folded, the box counts the minutes among its values set.
    title(EditorGroup::Package)->click();
    QCOMPARE(title(EditorGroup::Package)->text(),
             QStringLiteral("Пакет — свёрнуто, задано значений: 3"));
    title(EditorGroup::Package)->click();

    press(QKeySequence::Undo);
    QTRY_COMPARE(minutes->value(), 500);
    QCOMPARE(tariffTerm("OutPackageMinutes").valueIn(window().tariffs()[0]), 500);
    QCOMPARE(costsAt(), (QStringList{"5,0", "5,0", "5,0"}));
    QCOMPARE(window().chart()->lines().front().points, before);
    // Typed to 0 the package holds one value fewer.
    QVERIFY(tabTo(minutes));
    QTest::keyClick(minutes, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(minutes, QStringLiteral("0"));
    QTest::keyClick(minutes, Qt::Key_Tab);
    title(EditorGroup::Package)->click();
    QCOMPARE(title(EditorGroup::Package)->text(),
             QStringLiteral("Пакет — свёрнуто, задано значений: 2"));
}

// The example log has 61 212 seconds of outgoing talk in 91 days: 1020,2
// minutes over 91 / 30,436875 = 2,9898 months, 341,2 a month, beside the
// package's minutes. No SMS backup is loaded: nothing beside its SMS.
void ComparisonWindowEditorTest::theLogsUseStandsBesideThePackage() {
    resizeTo(QSize(1366, 768));
    addStarter();
    QLabel* minutesUse = editor().logUseLabel("OutPackageMinutes");
    QVERIFY(!minutesUse->isVisible());
    openLog();
    QTRY_VERIFY(minutesUse->isVisible());
    QCOMPARE(minutesUse->text(), QStringLiteral("из журнала: 341,2 мин/мес."));
    QVERIFY(!editor().logUseLabel("PackageSms")->isVisible());
    QVERIFY(!editor().logUseLabel("PackageMegabytes")->isVisible());
    closeCallLog();
    QTRY_VERIFY(!minutesUse->isVisible());
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowEditorTest; });
}

#include "comparison_window_editor_test.moc"
