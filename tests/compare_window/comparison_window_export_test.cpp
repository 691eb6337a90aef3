// The comparison window's exports: PNG, SVG and CSV, their names, the PDF and
// the printout.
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
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtTest>

namespace tariff {

class ComparisonWindowExportTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void exportWritesValidPngAndSvg();
    void exportNamesGetTheTypesExtension();
    void anExtensionAddedAsksBeforeReplacing();
    void exportedChartNamesEveryTariffInFull();
    void anEmptyComparisonIsNotExported();
    void pdfAndPrintAreA4Pages();
};

// The chart files are drawn at their own size, whatever the window's, with a
// title; the CSV names its currency.
void ComparisonWindowExportTest::exportWritesValidPngAndSvg() {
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
void ComparisonWindowExportTest::exportNamesGetTheTypesExtension() {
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
void ComparisonWindowExportTest::anExtensionAddedAsksBeforeReplacing() {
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
void ComparisonWindowExportTest::exportedChartNamesEveryTariffInFull() {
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
void ComparisonWindowExportTest::anEmptyComparisonIsNotExported() {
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
void ComparisonWindowExportTest::pdfAndPrintAreA4Pages() {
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

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowExportTest; });
}

#include "comparison_window_export_test.moc"
