// A comparison saved and opened again, changes not lost on closing, and the
// recent files.
#include "app/compare/comparison_window.h"

#include "app/compare/cost_chart.h"
#include "app/compare/currency.h"
#include "app/compare/levels_table.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "core/calc/error.h"
#include "core/compare/tariff_comparison.h"
#include "core/tariff/tariff_terms.h"
#include "core/tariff_file/tariff_file.h"
#include "gui/file_dialog.h"
#include "gui/numeric_edit.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/qt_files.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

namespace tariff {

class ComparisonWindowReopenTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void savedComparisonReopensTheSame();
    void unsavedChangesAreAskedAbout();
    void recentFilesReopenTheirComparison();
    void recentFilesAreReadUpToEight();
};

void ComparisonWindowReopenTest::savedComparisonReopensTheSame() {
    typeTariff(QStringLiteral("Десять и десять"), kTenPlusTenCents);
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    const QString path = QString::fromStdString(folder().file("сравнение.ini"));
    // The one test with the real file dialog: the name typed into it.
    QCOMPARE(pressWithFileNameTyped(QKeySequence::Save, path).texts, QStringList());
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(!window().isWindowModified());
    QCOMPARE(window().windowTitle(), QStringLiteral("сравнение.ini[*] — Сравнение тарифов"));
    // Saved as again over it: the dialog asks before replacing it.
    const QStringList asked =
        pressWithFileNameTyped(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), path).texts;
    QVERIFY2(asked.size() == 1, qPrintable(asked.join(QStringLiteral(" | "))));
    QVERIFY2(asked[0].contains(QStringLiteral("сравнение.ini")), qPrintable(asked[0]));
    QCOMPARE(window().filePath(), path);

    const std::vector<NamedTariff> before = window().tariffs();
    const auto listBefore = listTexts();
    startWindow({path});
    QCOMPARE(window().filePath(), path);
    QVERIFY(!window().isWindowModified());
    QCOMPARE(window().tariffs().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        QCOMPARE(window().tariffs()[i].name, before[i].name);
        for (const TariffTerm& field : inputTerms())
            QVERIFY(field.valueIn(window().tariffs()[i].params) == field.valueIn(before[i].params));
    }
    const auto listAfter = listTexts();
    QCOMPARE(listAfter.size(), listBefore.size());
    for (std::size_t i = 0; i < listAfter.size(); ++i)
        QCOMPARE(listAfter[i].name, listBefore[i].name);
    QCOMPARE(window().chart()->breakEvenMarks().size(), std::size_t{1});
    // The editor shows the first tariff's values as typed.
    QCOMPARE(window().editor()->numberEdit("OutDay")->text(), QStringLiteral("0,1000"));
}

void ComparisonWindowReopenTest::unsavedChangesAreAskedAbout() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    QVERIFY(window().isWindowModified());

    QMessageBox::StandardButtons offered;
    auto answer = [&](QMessageBox::StandardButton button) {
        return [&, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr)
                return false;
            offered = box->standardButtons();
            QTest::mouseClick(box->button(button), Qt::LeftButton);
            return true;
        };
    };
    whileModal([&] { press(QKeySequence::Quit); }, answer(QMessageBox::Cancel));
    QCOMPARE(offered, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QVERIFY(window().isVisible());
    QCOMPARE(window().tariffs().size(), std::size_t{1});

    whileModal([&] { press(QKeySequence::New); }, answer(QMessageBox::Discard));
    QVERIFY(window().tariffs().empty());
    QCOMPARE(window().levelsTable()->rowCount(), 0); // no levels without a tariff to cost
    QVERIFY(!window().isWindowModified());
    // Nothing changed since: no question.
    const ModalLog log = whileModal([&] { press(QKeySequence::Quit); });
    QCOMPARE(log.texts, QStringList());
    QVERIFY(!window().isVisible());
}

// Saved and opened files are offered again, newest first and each once, in
// the next run too; choosing one from the menu by its number opens it.
void ComparisonWindowReopenTest::recentFilesReopenTheirComparison() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    const QString first = QString::fromStdString(folder().file("первое.ini"));
    pressWithFileName(QKeySequence::Save, first);
    typeTariff(QStringLiteral("Два"), kTenPlusTenCents);
    const QString second = QString::fromStdString(folder().file("второе.ini"));
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), second);
    startWindow({first});
    startWindow();
    QVERIFY(window().tariffs().empty());

    QMenuBar* bar = window().menuBar();
    QMenu* file = bar->actions()[0]->menu();
    QMenu* recent = nullptr;
    for (QAction* action : file->actions())
        if (action->menu() != nullptr)
            recent = action->menu();
    QVERIFY(recent != nullptr);
    QStringList offered;
    for (QAction* action : recent->actions())
        offered << action->text();
    QCOMPARE(offered, (QStringList{QStringLiteral("&1 ") + first, QStringLiteral("&2 ") + second}));

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[0]).center());
    QTRY_VERIFY(file->isVisible());
    typeText(file, QStringLiteral("п"));
    QTRY_VERIFY(recent->isVisible());
    QTest::keyClick(recent, Qt::Key_2);
    QTRY_COMPARE(window().filePath(), second);
    QCOMPARE(window().tariffs().size(), std::size_t{2});
    QCOMPARE(window().tariffs()[1].name, std::string("Два"));
}

// A list of 20, written by hand or by another program: the menu offers the
// first eight, in order.
void ComparisonWindowReopenTest::recentFilesAreReadUpToEight() {
    QStringList stored;
    for (int i = 1; i <= 20; ++i)
        stored << QStringLiteral("/r/%1.ini").arg(i);
    test::writeBytes(settingsFile().toStdString(),
                     "[RecentFiles]\nfiles=" + stored.join(QStringLiteral(", ")).toStdString() +
                         "\n");
    startWindow();
    QStringList offered;
    for (QAction* action : recentMenu()->actions())
        offered << action->text();
    QStringList expected;
    for (int i = 1; i <= 8; ++i)
        expected << QStringLiteral("&%1 /r/%1.ini").arg(i);
    QCOMPARE(offered, expected);
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowReopenTest; });
}

#include "comparison_window_reopen_test.moc"
