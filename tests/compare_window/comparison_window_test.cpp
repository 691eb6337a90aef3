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
#include <QApplication>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QToolTip>
#include <QValueAxis>
#include <QWindow>
#include <QtTest>

#include <cmath>
#include <memory>

namespace tariff {

class ComparisonWindowTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void emptyComparisonSaysHowToAddATariff();
    void twoTypedTariffsGiveTwoLinesAndOneBreakEven();
    void rublesRankByEachTariffsOwnRate();
    void savedComparisonReopensTheSame();
    void failingTariffShowsItsMessageAndHasNoLine();
    void unsavedChangesAreAskedAbout();
    void exportWritesValidPngAndSvg();
    void exportNamesGetTheTypesExtension();
    void anExtensionAddedAsksBeforeReplacing();
    void exportedChartNamesEveryTariffInFull();
    void anEmptyComparisonIsNotExported();
    void pdfAndPrintAreA4Pages();
    void chartPointsAreTheCoreCosts();
    void costAxisNumbersHaveTheirStepsDecimals();
    void fromCalculatorAddsItsTariffAndLeavesItsFile();
    void hoveringALineShowsItsTariffMinutesAndCost();
    void recentFilesReopenTheirComparison();
    void recentFilesAreReadUpToEight();
    void longNamesLeaveTheWindowOnTheScreen_data();
    void longNamesLeaveTheWindowOnTheScreen();
    void storedPlacementOpensOnTheScreen_data();
    void storedPlacementOpensOnTheScreen();
    void oversizedWindowOpensOnTheScreenNextTime();
    void tabGoesFromTheListThroughTheEditorToTheTable();
    void renameScrollsTheNameIntoView();
    void everyTermFitsTheEditorsWidthAt800By600();

private:
    // The window's outer rectangle and the desktop it may take.
    QRect outerRect();
    QRect available();
};

void ComparisonWindowTest::emptyComparisonSaysHowToAddATariff() {
    auto* hint = window().findChild<QLabel*>(QStringLiteral("NoTariffs"));
    QVERIFY(hint != nullptr);
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("Тарифов пока нет.\n\n"
                                          "Добавить тариф: Ctrl+T\n"
                                          "Взять тариф из калькулятора: Ctrl+Shift+K\n"
                                          "Открыть файл сравнения: Ctrl+O"));
    QVERIFY(window().editor() == nullptr);

    typeTariff(QStringLiteral("Один"), kTwentyCents);
    QVERIFY(!hint->isVisible());
    QVERIFY(window().editor()->isVisible());

    // The last tariff removed from the list: the hint again.
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    press(QKeySequence::Delete);
    QVERIFY(window().tariffs().empty());
    QVERIFY(hint->isVisible());
    QVERIFY(!window().editor()->isVisible());

    // The next tariff is typed into the same editor.
    TariffEditor* editor = window().editor();
    typeTariff(QStringLiteral("Два"), kTenPlusTenCents);
    QCOMPARE(window().editor(), editor);
    QCOMPARE(window().tariffs().size(), std::size_t{1});
    QCOMPARE(window().tariffs()[0].name, std::string("Два"));
    QVERIFY(editor->isVisible());
}

void ComparisonWindowTest::twoTypedTariffsGiveTwoLinesAndOneBreakEven() {
    typeTariff(QStringLiteral("Десять и десять"), kTenPlusTenCents);
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);

    QCOMPARE(window().tariffs().size(), std::size_t{2});
    QCOMPARE(window().chart()->lines().size(), std::size_t{2});
    QCOMPARE(window().chart()->lines()[1].name, QStringLiteral("Двадцать"));

    // 10 $ + 0,1 $ a minute against 0,2 $ a minute: equal where the fee
    // is 0,1 $ a minute's difference, at 10 / 0,1 = 100 minutes.
    const auto& marks = window().chart()->breakEvenMarks();
    QCOMPARE(marks.size(), std::size_t{1});
    QCOMPARE(marks[0].x(), 100.0);
    QCOMPARE(window().chart()->breakEvenLabels()[0]->text(), QStringLiteral("100,0 мин"));
    QCOMPARE(window().rangesLabel()->text(),
             QStringLiteral("Самый дешёвый: 0–100,0 мин: Двадцать; от 100,0 мин: Десять и десять"));

    // The table: the calculator's digits, the cheapest marked.
    LevelsTable* table = window().levelsTable();
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("11,0"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("2,0"));
    QVERIFY(table->item(0, 2)->data(LevelsTable::kCheapestRole).toBool());
    QVERIFY(table->item(99, 1)->data(LevelsTable::kCheapestRole).toBool());
    QCOMPARE(table->item(99, 3)->text(), QStringLiteral("Десять и десять"));
    QVERIFY(window().isWindowModified());
}

// Each tariff's rubles are its dollars at its own rate, so the rubles can
// rank the tariffs differently. The three tariffs of
// tests/compare/tariff_comparison_test.cpp (the arithmetic is there):
// A = 10 + 0.10 m dollars at 28.5 rubles, B = 20 + 0.15 m at 10 and
// C = 31 + 0.02 m at 28.5. In dollars A is cheapest, then C from 262.5
// minutes; in rubles B (200 + 1.5 m), then C (883.5 + 0.57 m) from
// 683.5 / 0.93 = 734.9 minutes.
void ComparisonWindowTest::rublesRankByEachTariffsOwnRate() {
    typeTariff(
        QStringLiteral("A"),
        {{"Curs", "28,5"}, {"Ab", "10"}, {"InPoint", "60"}, {"OutPoint", "60"}, {"OutDay", "0,1"}});
    typeTariff(
        QStringLiteral("B"),
        {{"Curs", "10"}, {"Ab", "20"}, {"InPoint", "60"}, {"OutPoint", "60"}, {"OutDay", "0,15"}});
    typeTariff(QStringLiteral("C"), {{"Curs", "28,5"},
                                     {"Ab", "31"},
                                     {"InPoint", "60"},
                                     {"OutPoint", "60"},
                                     {"OutDay", "0,02"}});
    LevelsTable* table = window().levelsTable();
    // Row 9 is 100 minutes, 72 is 730, 73 is 740; column 4 names the cheapest.
    auto cheapestAt = [&](int row) {
        QStringList marked;
        for (int column = 1; column <= 3; ++column)
            if (table->item(row, column)->data(LevelsTable::kCheapestRole).toBool())
                marked << table->horizontalHeaderItem(column)->text();
        return marked.join(QLatin1Char(' ')) + QStringLiteral(" / ") + table->item(row, 4)->text();
    };

    press(QKeySequence(Qt::CTRL | Qt::Key_2));
    QCOMPARE(window().currency(), Currency::rub);
    QCOMPARE(table->item(9, 1)->text(), QStringLiteral("570,0"));
    QCOMPARE(table->item(9, 2)->text(), QStringLiteral("350,0"));
    QCOMPARE(table->item(9, 3)->text(), QStringLiteral("940,5"));
    QCOMPARE(cheapestAt(9), QStringLiteral("B / B"));
    QCOMPARE(cheapestAt(72), QStringLiteral("B / B"));
    QCOMPARE(cheapestAt(73), QStringLiteral("C / C"));
    QCOMPARE(window().rangesLabel()->text(),
             QStringLiteral("Самый дешёвый: 0–734,9 мин: B; от 734,9 мин: C"));
    const auto& marks = window().chart()->breakEvenMarks();
    QCOMPARE(marks.size(), std::size_t{1});
    QCOMPARE(window().chart()->breakEvenLabels()[0]->text(), QStringLiteral("734,9 мин"));
    QVERIFY(std::abs(marks[0].x() - 683.5 / 0.93) < 1e-9);
    // The thick line: B's rubles from 0, C's after the change, which meet
    // in one point (B's cost there is C's: 200 + 1.5 m = 883.5 + 0.57 m).
    const QList<QPointF> envelope = window().chart()->envelope();
    QCOMPARE(envelope.size(), 3);
    const QPointF expected[] = {
        {0, 200}, {683.5 / 0.93, 200 + 1.5 * 683.5 / 0.93}, {1000, 883.5 + 570}};
    for (int k = 0; k < 3; ++k) {
        QVERIFY2(std::abs(envelope[k].x() - expected[k].x()) < 1e-6,
                 qPrintable(QString::number(k)));
        QVERIFY2(std::abs(envelope[k].y() - expected[k].y()) < 1e-6,
                 qPrintable(QString::number(k)));
    }

    press(QKeySequence(Qt::CTRL | Qt::Key_1));
    QCOMPARE(table->item(9, 1)->text(), QStringLiteral("20,0"));
    QCOMPARE(cheapestAt(9), QStringLiteral("A / A"));
    QCOMPARE(cheapestAt(73), QStringLiteral("C / C"));
    QCOMPARE(window().rangesLabel()->text(),
             QStringLiteral("Самый дешёвый: 0–262,5 мин: A; от 262,5 мин: C"));
    QCOMPARE(window().chart()->breakEvenLabels()[0]->text(), QStringLiteral("262,5 мин"));
}

void ComparisonWindowTest::savedComparisonReopensTheSame() {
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

void ComparisonWindowTest::failingTariffShowsItsMessageAndHasNoLine() {
    typeTariff(QStringLiteral("Десять и десять"), kTenPlusTenCents);
    const ModalLog log = whileModal([&] { typeTariff(QStringLiteral("Нули"), kAllZero); });
    QCOMPARE(log.texts, QStringList());

    QCOMPARE(window().tariffList()->item(1)->text(),
             QStringLiteral("Нули\nЕдиница тарификации не может быть 0 с."));
    QCOMPARE(window().chart()->lines().size(), std::size_t{1});
    QCOMPARE(window().chart()->lines()[0].name, QStringLiteral("Десять и десять"));
    QVERIFY(window().chart()->breakEvenMarks().empty());

    // Fixing the billing units brings its line back.
    QTest::mouseClick(
        window().tariffList()->viewport(), Qt::LeftButton, {},
        window().tariffList()->visualItemRect(window().tariffList()->item(1)).center());
    for (const char* unit : {"InPoint", "OutPoint"}) {
        NumericEdit* edit = window().editor()->numberEdit(unit);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, QStringLiteral("60"));
    }
    QCOMPARE(window().tariffList()->item(1)->text(), QStringLiteral("Нули"));
    QCOMPARE(window().chart()->lines().size(), std::size_t{2});
}

void ComparisonWindowTest::unsavedChangesAreAskedAbout() {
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

// The chart files are drawn at their own size, whatever the window's, with a
// title; the CSV names its currency.
void ComparisonWindowTest::exportWritesValidPngAndSvg() {
    typeTariff(QStringLiteral("Десять и десять"), kTenPlusTenCents);
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    pressWithFileName(QKeySequence::Save, path("своё.ini"));
    const QString png = path("chart.png");
    const QString svg = path("chart.svg");
    const QString csv = path("levels.csv");
    for (const QSize windowSize : {QSize(1000, 650), QSize(800, 600)}) {
        window().resize(windowSize);
        QTRY_COMPARE(window().size(), windowSize);
        // Written anew each time: replacing a file is asked, elsewhere.
        QFile::remove(png);
        pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), png);
        QImage image;
        QVERIFY(image.load(png, "PNG"));
        QCOMPARE(image.size(), QSize(1600, 1000));
    }
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), svg);
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), csv);

    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.viewBox(), QRect(0, 0, 1600, 1000));
    const std::string picture = test::readBytes(svg.toStdString());
    QVERIFY(picture.find("Двадцать") != std::string::npos);
    QVERIFY(picture.find("Сравнение тарифов — своё.ini") != std::string::npos);
    QVERIFY(test::readBytes(csv.toStdString())
                .starts_with("minutes,Десять и десять,Двадцать,cheapest,currency\r\n"
                             "10,\"11,0\",\"2,0\",Двадцать,usd\r\n"));
    press(QKeySequence(Qt::CTRL | Qt::Key_2));
    QVERIFY(QFile::remove(csv));
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), csv);
    QVERIFY(test::readBytes(csv.toStdString())
                .starts_with("minutes,Десять и десять,Двадцать,cheapest,currency\r\n"
                             "10,\"330,0\",\"60,0\",Двадцать,rub\r\n"));
}

// As Save adds ".ini": a name typed without an extension gets the chosen
// type's; one with an extension keeps it.
void ComparisonWindowTest::exportNamesGetTheTypesExtension() {
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    struct Case {
        QKeySequence key;
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), "chart", "chart.png"},
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), "chart", "chart.svg"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), "levels", "levels.csv"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), "levels.txt", "levels.txt"},
    };
    for (const Case& c : cases) {
        pressWithFileName(c.key, path(c.typed));
        QVERIFY2(QFile::exists(path(c.written)), c.written);
    }
    QVERIFY(!QFile::exists(path("chart")));
    QVERIFY(!QFile::exists(path("levels")));
    QImage image;
    QVERIFY(image.load(path("chart.png"), "PNG"));
    QVERIFY(QSvgRenderer(path("chart.svg")).isValid());
}

// The dialog asked about the name typed, not about the one with the
// extension: replacing that file is asked here, for exports and Save alike.
void ComparisonWindowTest::anExtensionAddedAsksBeforeReplacing() {
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    const QKeySequence png(Qt::CTRL | Qt::SHIFT | Qt::Key_E);
    for (const char* name : {"old.png", "old.ini"})
        test::writeBytes(path(name).toStdString(), "kept");
    QStringList asked;
    auto answer = [&asked](QMessageBox::StandardButton button) {
        return [&asked, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr || box->button(button) == nullptr)
                return false;
            asked << box->text();
            QTest::mouseClick(box->button(button), Qt::LeftButton);
            return true;
        };
    };
    auto exportAnswering = [&](QKeySequence key, QMessageBox::StandardButton button) {
        FileDialog::instance().setNextFileName(path("old"));
        const ModalLog log = whileModal([&] { press(key); }, answer(button));
        QCOMPARE(log.texts, QStringList());
    };

    exportAnswering(png, QMessageBox::No);
    QCOMPARE(test::readBytes(path("old.png").toStdString()), std::string("kept"));
    exportAnswering(png, QMessageBox::Yes);
    QImage image;
    QVERIFY(image.load(path("old.png"), "PNG"));
    QCOMPARE(asked, QStringList(2, QStringLiteral("Файл «old.png» уже существует. Заменить его?")));

    exportAnswering(QKeySequence::Save, QMessageBox::No);
    QCOMPARE(test::readBytes(path("old.ini").toStdString()), std::string("kept"));
    QVERIFY(window().isWindowModified());
    exportAnswering(QKeySequence::Save, QMessageBox::Yes);
    QVERIFY(!window().isWindowModified());
    QCOMPARE(asked.last(), QStringLiteral("Файл «old.ini» уже существует. Заменить его?"));
    QVERIFY(test::readBytes(path("old.ini").toStdString()).starts_with("[Двадцать]"));
}

// 45 tariffs whose names the window shortens: the picture grows to hold
// the legend, which names each of them whole.
void ComparisonWindowTest::exportedChartNamesEveryTariffInFull() {
    std::string ini;
    QStringList names;
    for (int i = 1; i <= 45; ++i) {
        names << QStringLiteral("Тариф без абонентской платы, вариант номер %1").arg(i);
        ini += "[" + names.back().toStdString() +
               "]\nDecimalSeparator=.\nCurs_Value=30\nAb_Value=" + std::to_string(i) +
               "\nInPoint_Value=60\nOutPoint_Value=60\nOutDay_Value=0.1\n";
    }
    const QString file = path("many.ini");
    test::writeBytes(file.toStdString(), ini);
    startWindow({file});
    QCOMPARE(window().tariffs().size(), std::size_t{45});
    QVERIFY(window().chart()->lines()[0].name != names[0]); // shortened on the screen

    const QString svg = path("many.svg");
    const QString png = path("many.png");
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), svg);
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), png);
    const QByteArray picture = QByteArray::fromStdString(test::readBytes(svg.toStdString()));
    for (const QString& name : names)
        QVERIFY2(picture.contains(name.toUtf8()), qPrintable(name));
    QImage image;
    QVERIFY(image.load(png, "PNG"));
    QCOMPARE(image.width(), 1600);
    QVERIFY(image.height() > 1000);
    // The names in the window are as they were.
    QVERIFY(window().chart()->lines()[0].name != names[0]);
}

// Nothing to export: a message, no file dialog and no file.
void ComparisonWindowTest::anEmptyComparisonIsNotExported() {
    QVERIFY(window().tariffs().empty());
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
                                    QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}) {
        bool dialogShown = true;
        const ModalLog log = pressWithFileNameLogged(key, path("empty.out"), &dialogShown);
        QVERIFY(!dialogShown);
        QCOMPARE(log.texts, QStringList{QStringLiteral(
                                "В сравнении нет ни одного тарифа, экспортировать нечего.")});
    }
    QVERIFY(!QFile::exists(path("empty.out")));
    const ModalLog log = whileModal([&] { press(QKeySequence::Print); });
    QCOMPARE(log.texts,
             QStringList{QStringLiteral("В сравнении нет ни одного тарифа, печатать нечего.")});
}

// The PDF: A4 pages, the chart on the first and the table's hundred levels
// on the next; the print dialog offers the same pages and, cancelled, does
// nothing.
void ComparisonWindowTest::pdfAndPrintAreA4Pages() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    typeTariff(QStringLiteral("Два"), kTenPlusTenCents);
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), path("сравнение"));
    const QByteArray pdf = test::readAll(path("сравнение.pdf"));
    QVERIFY(pdf.startsWith("%PDF-"));
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    const qsizetype pages = QString::fromLatin1(pdf).count(page);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    QCOMPARE(
        QString::fromLatin1(pdf).count(QStringLiteral("/MediaBox [0 0 595.000000 842.000000]")),
        pages);

    bool offered = false;
    const ModalLog log = whileModal([&] { press(QKeySequence::Print); },
                                    [&](QWidget* modal) {
                                        if (qobject_cast<QPrintDialog*>(modal) == nullptr)
                                            return false;
                                        offered = true;
                                        QTest::keyClick(modal, Qt::Key_Escape);
                                        return true;
                                    });
    QVERIFY(offered);
    QCOMPARE(log.texts, QStringList());
}

// A is the worked tariff: a fee of 10 dollars, half the talk outgoing at
// 0.1 a minute by day and 0.05 at night (20 %), 0.09 a minute; half
// incoming at 0.05 a half-minute with 10 % free, also 0.09 a minute. So
// 10 + 0.09 m dollars, and at 28.5 rubles 285 + 2.565 m. B is 0.2 m
// dollars, and at 30 rubles 6 m.
void ComparisonWindowTest::chartPointsAreTheCoreCosts() {
    typeTariff(QStringLiteral("A"), {{"Curs", "28,5"},
                                     {"Ab", "10"},
                                     {"InTotal", "50"},
                                     {"InPoint", "30"},
                                     {"InDay", "0,05"},
                                     {"InNight", "0,05"},
                                     {"InFree", "10"},
                                     {"OutPoint", "60"},
                                     {"OutDay", "0,1"},
                                     {"OutNight", "0,05"},
                                     {"OutNightProc", "20"}});
    typeTariff(QStringLiteral("B"), kTwentyCents);
    struct Line {
        double fee;
        double perMinute;
    };
    const Line dollars[] = {{10, 0.09}, {0, 0.2}};
    const Line rubles[] = {{285, 2.565}, {0, 6}};
    for (Qt::Key currency : {Qt::Key_1, Qt::Key_2}) {
        press(QKeySequence(Qt::CTRL | currency));
        const TariffComparison core(window().tariffs());
        QCOMPARE(window().chart()->lines().size(), std::size_t{2});
        for (const CostChart::TariffLine& line : window().chart()->lines()) {
            const ComparedTariff& tariff = core.tariffs()[line.tariff];
            const Line expected = (currency == Qt::Key_1 ? dollars : rubles)[line.tariff];
            QCOMPARE(line.points.size(), qsizetype{CostChart::kSteps + 1});
            for (const QPointF& point : line.points) {
                // Within the rounding of the six-byte reals the costs are kept in.
                const double cost = expected.fee + expected.perMinute * point.x();
                QVERIFY2(std::abs(point.y() - cost) <= 1e-9 * std::max(1.0, cost),
                         qPrintable(QStringLiteral("%1 minutes: %2, not %3")
                                        .arg(point.x())
                                        .arg(point.y(), 0, 'g', 17)
                                        .arg(cost, 0, 'g', 17)));
            }
            // At the table's levels the points are the table's costs.
            const QPointF hundred = line.points.at(CostChart::kSteps / 10);
            QCOMPARE(hundred.x(), 100.0);
            QCOMPARE(hundred.y(), static_cast<double>(tariff.cost(
                                      9, currency == Qt::Key_1 ? Currency::usd : Currency::rub)));
        }
    }
}

void ComparisonWindowTest::costAxisNumbersHaveTheirStepsDecimals() {
    QChart* chart = window().chart()->chart();
    auto* cost = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).constFirst());
    auto* minutes = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).constFirst());
    QVERIFY(cost != nullptr && minutes != nullptr);
    QVERIFY(chart->localizeNumbers());
    QCOMPARE(chart->locale().toString(1000.5, 'f', 1), QStringLiteral("1000,5"));

    // Nothing to cost: 0 to 1,5 in steps of 0,5, which whole numbers would
    // print as 0, 0, 1, 2.
    QCOMPARE(cost->max(), 1.5);
    QCOMPARE(cost->labelFormat(), QStringLiteral("%.1f"));
    // Up to 200 $: whole steps.
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    QCOMPARE(cost->max(), 400.0);
    QCOMPARE(cost->labelFormat(), QStringLiteral("%.0f"));
    QCOMPARE(minutes->labelFormat(), QStringLiteral("%.0f"));
}

void ComparisonWindowTest::fromCalculatorAddsItsTariffAndLeavesItsFile() {
    const std::string calculatorFile = folder().file("tariff.INI");
    const std::string bytes =
        "[TForm1]\r\nShowCmd=1\r\nAb_Value=10\r\nCurs_Value=28,75\r\nInPoint_Value=60\r\n"
        "OutPoint_Value=60\r\nOutDay_Value=0,1\r\n";
    test::writeBytes(calculatorFile, bytes);
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    QCOMPARE(window().tariffs().size(), std::size_t{1});
    QCOMPARE(window().tariffs()[0].name, std::string("tariff"));
    QVERIFY(window().tariffs()[0].params.exchangeRate == 28.8L);
    QCOMPARE(window().editor()->numberEdit("Curs")->text(), QStringLiteral("28,8"));

    // Saving never goes to the calculator's file.
    const QString own = QString::fromStdString(folder().file("own.ini"));
    pressWithFileName(QKeySequence::Save, own);
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    QCOMPARE(window().tariffs()[1].name, std::string("tariff (2)"));
    QCOMPARE(test::readBytes(calculatorFile), bytes);
}

// The pointer on a line shows the tariff, the minutes under it and that
// tariff's cost there; off the lines the tip goes away.
void ComparisonWindowTest::hoveringALineShowsItsTariffMinutesAndCost() {
    typeTariff(QStringLiteral("Десять и десять"), kTenPlusTenCents);
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    CostChart* chart = window().chart();
    // 600 minutes: "Двадцать" is not the cheapest there, so its thin line is alone.
    const CostChart::TariffLine& line = chart->lines()[1];
    const QPointF point = line.points.at(CostChart::kSteps * 6 / 10);
    QCOMPARE(point.x(), 600.0);
    QTest::mouseMove(chart->viewport(), QPoint(5, 5));
    QTest::mouseMove(chart->viewport(), chart->viewPosition(point));
    QTRY_VERIFY(QToolTip::isVisible());

    // The minutes are where the pointer is, within a pixel or two of 600.
    const QRegularExpressionMatch whole =
        QRegularExpression(QStringLiteral("\\n(\\d+),0 мин")).match(QToolTip::text());
    QVERIFY2(whole.hasMatch(), qPrintable(QToolTip::text()));
    const int minutes = whole.captured(1).toInt();
    QVERIFY(std::abs(minutes - 600) <= 5);
    // 0,2 $ a minute and no fee: m minutes cost m / 5 dollars, whose tenths
    // are twice the remainder (603 minutes: 120,6).
    QCOMPARE(QToolTip::text(), QStringLiteral("Двадцать\n%1,0 мин: %2,%3 USD/мес.")
                                   .arg(minutes)
                                   .arg(minutes / 5)
                                   .arg(minutes % 5 * 2));

    QTest::mouseMove(chart->viewport(), QPoint(5, 5));
    QTRY_VERIFY(!QToolTip::isVisible());
}

// Saved and opened files are offered again, newest first and each once, in
// the next run too; choosing one from the menu by its number opens it.
void ComparisonWindowTest::recentFilesReopenTheirComparison() {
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
void ComparisonWindowTest::recentFilesAreReadUpToEight() {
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

QRect ComparisonWindowTest::outerRect() {
    return window().windowHandle()->frameGeometry();
}

QRect ComparisonWindowTest::available() {
    return window().screen()->availableGeometry();
}

void ComparisonWindowTest::longNamesLeaveTheWindowOnTheScreen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("wholeInTips");
    const auto repeated = [](const QString& piece, qsizetype size) {
        return piece.repeated(size / piece.size() + 1).left(size);
    };
    QTest::newRow("1000 letters") << repeated(QStringLiteral("Безлимитный"), 1000) << true;
    QTest::newRow("1000 with blanks")
        << repeated(QStringLiteral("Слово "), 999) + QStringLiteral("Ы") << true;
    QTest::newRow("100000 letters") << repeated(QStringLiteral("Тариф"), 100000) << false;
}

// A name of any length is shortened in the list, the legend, the table's
// heading and the ranges line, in full in their tooltips (up to a tip's
// size), and the window keeps its size: it was as wide as the name.
void ComparisonWindowTest::longNamesLeaveTheWindowOnTheScreen() {
    QFETCH(QString, name);
    QFETCH(bool, wholeInTips);
    const std::string file = folder().file("long.ini");
    test::writeBytes(file, "[" + name.toStdString() +
                               "]\nCurs_Value=30\nInPoint_Value=60\nOutPoint_Value=60\n"
                               "OutDay_Value=0,2\n\n[Короткий]\nCurs_Value=30\nAb_Value=10\n"
                               "InPoint_Value=60\nOutPoint_Value=60\nOutDay_Value=0,1\n");
    startWindow({QString::fromStdString(file)});
    QCOMPARE(window().tariffs()[0].name, name.toStdString());

    QVERIFY(window().minimumSizeHint().width() <= available().width());
    QCOMPARE(window().size(), QSize(1000, 650));
    QTRY_VERIFY(available().contains(outerRect()));

    const QChar ellipsis(0x2026);
    QLabel* ranges = window().rangesLabel();
    QVERIFY(
        ranges->text().startsWith(QStringLiteral("Самый дешёвый: 0–100,0 мин: ") + name.left(4)));
    QVERIFY(ranges->text().contains(ellipsis));
    QVERIFY(ranges->text().endsWith(QStringLiteral("; от 100,0 мин: Короткий")));
    const QString shownInList = window().tariffList()->item(0)->text();
    const QString legend = window().chart()->lines()[0].name;
    const QString heading = window().levelsTable()->horizontalHeaderItem(1)->text();
    for (const QString& shown : {shownInList, legend, heading}) {
        QVERIFY(shown.contains(ellipsis));
        QVERIFY(shown.size() < 100);
        QCOMPARE(shown.left(4), name.left(4));
    }
    QCOMPARE(window().levelsTable()->item(0, 3)->text(), heading); // the cheapest column

    const QStringList tips{ranges->toolTip(), window().tariffList()->item(0)->toolTip(),
                           window().levelsTable()->horizontalHeaderItem(1)->toolTip()};
    for (const QString& tip : tips) {
        const QStringList lines = tip.split(QLatin1Char('\n'));
        QVERIFY(lines.size() <= 40);
        for (const QString& line : lines)
            QVERIFY2(line.size() <= 81, qPrintable(line));
        if (wholeInTips) {
            // Lines are broken at a blank, which the break takes, or inside
            // a word.
            QString joined = tip;
            joined.replace(QLatin1Char('\n'),
                           name.contains(QLatin1Char(' ')) ? QStringLiteral(" ") : QString());
            QVERIFY(joined.contains(name));
        } else {
            QVERIFY(tip.contains(name.left(60)));
        }
    }

    // Closed and started again: the same size.
    QVERIFY(window().close());
    startWindow();
    QTRY_VERIFY(available().contains(outerRect()));
    QCOMPARE(window().size(), QSize(1000, 650));
}

void ComparisonWindowTest::storedPlacementOpensOnTheScreen_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("keepsItsSize");
    QTest::newRow("wider and taller than the screen")
        << QStringLiteral("@Rect(0 0 9299 3000)") << false;
    QTest::newRow("far to the right") << QStringLiteral("@Rect(50000 100 800 600)") << true;
    QTest::newRow("far up and left") << QStringLiteral("@Rect(-40000 -40000 800 600)") << true;
    QTest::newRow("edge beyond the ints")
        << QStringLiteral("@Rect(2147483000 0 2000 600)") << false;
}

// The placement in tariff-compare.INI, however large or far off, opens on
// the screen, no larger than the desktop.
void ComparisonWindowTest::storedPlacementOpensOnTheScreen() {
    QFETCH(QString, stored);
    QFETCH(bool, keepsItsSize);
    QVERIFY(window().close());
    test::writeBytes(settingsFile().toStdString(),
                     "[Window]\nnormal=" + stored.toStdString() + "\n");
    startWindow();
    QTRY_VERIFY(available().contains(outerRect()));
    if (keepsItsSize)
        QTRY_COMPARE(outerRect().size(), QSize(800, 600));
}

// A window left larger than the screen is saved so, and opens on the screen
// next time.
void ComparisonWindowTest::oversizedWindowOpensOnTheScreenNextTime() {
    window().resize(available().width() + 4000, available().height() + 1000);
    QTRY_VERIFY(window().width() > available().width());
    QVERIFY(window().close());
    startWindow();
    QTRY_VERIFY(available().contains(outerRect()));
}

// Tab from the list: the editor's fields, the chart's range, the table as
// one stop, and round again; never hundreds of table cells.
void ComparisonWindowTest::tabGoesFromTheListThroughTheEditorToTheTable() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    typeTariff(QStringLiteral("Два"), kTenPlusTenCents);
    TariffList* list = window().findChild<TariffList*>();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    QTRY_COMPARE(QApplication::focusWidget(), list);

    QWidgetList stops;
    for (int i = 0; i < 100 && (stops.isEmpty() || stops.last() != list); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget();
    }
    QCOMPARE(stops.last(), list);
    QCOMPARE(stops.first(), window().editor()->nameEdit());
    const qsizetype from =
        stops.indexOf(window().findChild<QWidget*>(QStringLiteral("MinutesFrom")));
    const qsizetype table = stops.indexOf(window().levelsTable());
    QVERIFY(from > 13); // the name and the 13 values come first
    QCOMPARE(stops[from + 1], window().findChild<QWidget*>(QStringLiteral("MinutesTo")));
    QVERIFY(table > from);
    QCOMPARE(stops.count(window().levelsTable()), 1);
    for (qsizetype i = 1; i < from; ++i)
        QVERIFY2(window().editor()->isAncestorOf(stops[i]), qPrintable(QString::number(i)));
}

// F2 with the editor scrolled down: «Название» is shown whole.
void ComparisonWindowTest::renameScrollsTheNameIntoView() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    window().resize(800, 420);
    auto* scroll = window().findChild<QScrollArea*>();
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    press(QKeySequence(Qt::Key_F2));
    QLineEdit* name = window().editor()->nameEdit();
    QCOMPARE(QApplication::focusWidget(), name);
    const QRect shown(name->mapTo(scroll->viewport(), QPoint(0, 0)), name->size());
    QVERIFY(scroll->viewport()->rect().contains(shown));
}

// At 800×600 every term's field, the plan terms' too, stands in the
// editor's width: its rows scroll up and down, never sideways.
void ComparisonWindowTest::everyTermFitsTheEditorsWidthAt800By600() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    window().resize(800, 600);
    QTRY_COMPARE(window().size(), QSize(800, 600));
    auto* scroll = window().findChild<QScrollArea*>();
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    for (const TariffTerm& term : tariffTerms()) {
        QWidget* field = window().editor()->termEdit(term.name);
        QVERIFY2(field != nullptr, term.name.data());
        const int right = field->mapTo(scroll->viewport(), QPoint(field->width(), 0)).x();
        QVERIFY2(right <= scroll->viewport()->width(), term.name.data());
    }
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowTest; });
}

#include "comparison_window_test.moc"
