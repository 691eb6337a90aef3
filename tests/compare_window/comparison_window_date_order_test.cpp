// A CSV log whose dates never show whether the day or the month comes first,
// in the comparison window by keys and mouse: the window asks the order with
// the file's first such date read each way (and nothing else of a row), reads
// the months of the order chosen, reads again in another zone without
// asking, and Esc leaves the comparison without the log; a file whose
// headings are unknown too gets both questions, one after the other.

#include "app/compare/calls_panel.h"
#include "app/compare/columns_dialog.h"
#include "app/compare/comparison_window.h"
#include "app/compare/date_order_dialog.h"
#include "app/compare/window_settings.h"
#include "gui/file_dialog.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <string>

namespace tariff {

namespace {

const QString kExamples = QStringLiteral(TARIFF_EXAMPLES_DIR);

// Three calls in Moscow: 600 s out on 03/04, 30 s in on 04/04 (the same
// date either way), 90 s in on 05/04.
const std::string kTwoWayRows = "03/04/2026 09:00,600,out,+79001234567\n"
                                "04/04/2026 12:00,30,in,+79001234567\n"
                                "05/04/2026 10:00,90,in,+79007654321\n";
const std::string kTwoWayLog = "Date,Duration,Type,Number\n" + kTwoWayRows;

// The months table's rows, «month incoming outgoing» in minutes: day first
// all three in April, 120 s in and 600 s out; month first 4 March, 4 April
// and 4 May.
const QStringList kDayFirstMonths = {QStringLiteral("2026-04 2,0 10,0")};
const QStringList kMonthFirstMonths = {QStringLiteral("2026-03 0,0 10,0"),
                                       QStringLiteral("2026-04 0,5 0,0"),
                                       QStringLiteral("2026-05 1,5 0,0")};

const QString kIntro = QStringLiteral(
    "В журнале «журнал.csv» по датам не понять, день или месяц записан первым: первая такая "
    "дата — «03/04/2026». Укажите, как записаны даты.");
const QString kDayFirst = QStringLiteral("03/04/2026 — 3 апреля 2026 (&день.месяц.год)");
const QString kMonthFirst = QStringLiteral("03/04/2026 — 4 марта 2026 (&месяц.день.год)");

QPushButton* okOf(const QDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// The order chosen with Alt and the letter of its words, then Enter; or by
// clicking its button, then «Прочитать».
void choose(DateOrderDialog& dialog, DateOrder order, bool byKeys) {
    QRadioButton* button = dialog.button(order);
    if (byKeys) {
        // Alt's letters work in the active window.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&dialog));
        const bool dayFirst = order == DateOrder::DayMonthYear;
        QTest::sendKeyEvent(QTest::Click, &dialog, Qt::Key(dayFirst ? 0x0414 : 0x041C),
                            dayFirst ? QStringLiteral("д") : QStringLiteral("м"), Qt::AltModifier);
        QTRY_VERIFY(button->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
        QTest::mouseClick(okOf(dialog), Qt::LeftButton);
    }
}

} // namespace

class ComparisonWindowDateOrderTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void init();
    void theOrderChosenReadsItsMonths_data();
    void theOrderChosenReadsItsMonths();
    void escapeLeavesTheComparisonWithoutTheLog();
    void unknownHeadingsAndTwoWayDatesAskOneAfterTheOther();

private:
    void resizeTo(QSize size);
    QStringList monthRows();
    // «Вид → Часовой пояс…» UTC: the log is read again; the questions that
    // came meanwhile, by their dialogs' names (each cancelled).
    QStringList questionsWhileZoneIsChanged();
};

// The calls are placed in Moscow, as --zone Europe/Moscow.
void ComparisonWindowDateOrderTest::init() {
    ComparisonTestCase::init();
    {
        WindowSettings settings;
        settings.setCallZone(QStringLiteral("Europe/Moscow"));
    }
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
}

void ComparisonWindowDateOrderTest::resizeTo(QSize size) {
    window().resize(size);
    QTRY_COMPARE(window().size(), size);
}

QStringList ComparisonWindowDateOrderTest::monthRows() {
    QStringList rows;
    const QTableWidget* table = panel()->monthsTable();
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

QStringList ComparisonWindowDateOrderTest::questionsWhileZoneIsChanged() {
    QStringList asked;
    const ModalLog boxes = whileModal(
        [&] {
            const ModalLog zone = chooseCallZone(QStringLiteral("UTC"));
            QCOMPARE(zone.texts, QStringList());
            QTRY_COMPARE_WITH_TIMEOUT(panel()->zoneText(), QStringLiteral("Часовой пояс: UTC"),
                                      60000);
        },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (dialog == nullptr || (qobject_cast<DateOrderDialog*>(dialog) == nullptr &&
                                      qobject_cast<ColumnsDialog*>(dialog) == nullptr))
                return false;
            asked << dialog->objectName();
            dialog->reject();
            return true;
        });
    asked << boxes.texts;
    return asked;
}

void ComparisonWindowDateOrderTest::theOrderChosenReadsItsMonths_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("dayFirst");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<QStringList>("months");
    QTest::newRow("800x600, day first by keys")
        << QSize(800, 600) << true << true << kDayFirstMonths;
    QTest::newRow("800x600, month first by mouse")
        << QSize(800, 600) << false << false << kMonthFirstMonths;
    QTest::newRow("1366x768, month first by keys")
        << QSize(1366, 768) << false << true << kMonthFirstMonths;
    QTest::newRow("1366x768, day first by mouse")
        << QSize(1366, 768) << true << false << kDayFirstMonths;
}

// The question shows the first two-way date read both ways and nothing of a
// row's time or number; OK waits for a choice; the months are the order's,
// also after a change of zone, which does not ask again.
void ComparisonWindowDateOrderTest::theOrderChosenReadsItsMonths() {
    QFETCH(QSize, size);
    QFETCH(bool, dayFirst);
    const DateOrder order = dayFirst ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
    QFETCH(bool, byKeys);
    QFETCH(QStringList, months);
    resizeTo(size);
    const QString log = path("журнал.csv");
    test::writeBytes(log.toStdString(), kTwoWayLog);
    FileDialog::instance().setNextFileName(log);
    int asked = 0;
    QStringList texts;
    bool okAtFirst = true;
    QSize dialogSize;
    bool answering = false; // the timer comes back while keys wait for the dialog
    ModalLog boxes = whileModal(
        [&] {
            press(QKeySequence(Qt::CTRL | Qt::Key_L));
            QTRY_VERIFY_WITH_TIMEOUT(panel() != nullptr && panelShown(), 60000);
        },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<DateOrderDialog*>(modal);
            if (dialog == nullptr)
                return false;
            if (answering)
                return true;
            answering = true;
            ++asked;
            texts << dialog->windowTitle();
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                texts << label->text();
            for (const QRadioButton* button : dialog->findChildren<QRadioButton*>())
                texts << button->text();
            okAtFirst = okOf(*dialog)->isEnabled();
            dialogSize = dialog->frameGeometry().size();
            choose(*dialog, order, byKeys);
            answering = false;
            return true;
        });
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(asked, 1);
    QCOMPARE(texts,
             QStringList({QStringLiteral("Сравнение тарифов"), kIntro, kDayFirst, kMonthFirst}));
    for (const QString& text : texts)
        for (const char* row : {"09:00", "12:00", "600", "+7900", "05/04"})
            QVERIFY2(!text.contains(QString::fromUtf8(row)), qPrintable(text));
    QVERIFY(!okAtFirst);
    QVERIFY2(dialogSize.width() <= size.width() && dialogSize.height() <= size.height(),
             qPrintable(QStringLiteral("%1×%2").arg(dialogSize.width()).arg(dialogSize.height())));
    QCOMPARE(monthRows(), months);

    QCOMPARE(questionsWhileZoneIsChanged(), QStringList());
    QCOMPARE(monthRows(), months);
}

// Esc in the question: no log, no panel, no message, nothing changed; the
// file asks again when opened again; with a log loaded before, that log
// stays.
void ComparisonWindowDateOrderTest::escapeLeavesTheComparisonWithoutTheLog() {
    resizeTo(QSize(800, 600));
    const QString log = path("журнал.csv");
    test::writeBytes(log.toStdString(), kTwoWayLog);
    const auto openAndEscape = [&] {
        FileDialog::instance().setNextFileName(log);
        bool asked = false;
        const ModalLog boxes = whileModal(
            [&] {
                press(QKeySequence(Qt::CTRL | Qt::Key_L));
                QTRY_VERIFY_WITH_TIMEOUT(asked, 60000);
            },
            [&](QWidget* modal) {
                auto* dialog = qobject_cast<DateOrderDialog*>(modal);
                if (dialog == nullptr)
                    return false;
                asked = true;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                return true;
            });
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(boxes.texts, QStringList());
        QVERIFY(!progress()->isVisible());
        QVERIFY(!window().isWindowModified());
    };
    for (int time = 0; time < 2; ++time) {
        openAndEscape();
        QVERIFY(panel() == nullptr || !panelShown());
    }

    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), kExamples + QStringLiteral("/calls.xml"));
    QTRY_VERIFY_WITH_TIMEOUT(panel() != nullptr && panelShown(), 60000);
    const QStringList before = monthRows();
    QCOMPARE(before.size(), 3); // September to November
    openAndEscape();
    QVERIFY(panelShown());
    QCOMPARE(monthRows(), before);
}

// Headings the reader does not know and dates that read two ways: the
// columns dialog, then the date order's question, then the log read with
// both; another zone reads it again with both, asking nothing.
void ComparisonWindowDateOrderTest::unknownHeadingsAndTwoWayDatesAskOneAfterTheOther() {
    resizeTo(QSize(800, 600));
    const QString log = path("журнал.csv");
    std::string rows = kTwoWayRows;
    for (char& c : rows)
        if (c == ',')
            c = ';';
    test::writeBytes(log.toStdString(), "Когда;Сколько;Куда;Кто\n" + rows);
    FileDialog::instance().setNextFileName(log);
    QStringList asked;
    QString twoWayText;
    const ModalLog boxes = whileModal(
        [&] {
            press(QKeySequence(Qt::CTRL | Qt::Key_L));
            QTRY_VERIFY_WITH_TIMEOUT(panel() != nullptr && panelShown(), 60000);
        },
        [&](QWidget* modal) {
            if (auto* columns = qobject_cast<ColumnsDialog*>(modal)) {
                asked << columns->objectName();
                // «Когда», «Сколько», «Куда» are the first, second, third headings.
                const std::pair<CsvColumn, int> choices[] = {
                    {CsvColumn::Start, 1}, {CsvColumn::Duration, 2}, {CsvColumn::Direction, 3}};
                for (const auto& [column, downs] : choices) {
                    QComboBox* box = columns->box(column);
                    box->setFocus(Qt::TabFocusReason);
                    for (int i = 0; i < downs; ++i)
                        QTest::keyClick(box, Qt::Key_Down);
                }
                QTest::mouseClick(okOf(*columns), Qt::LeftButton);
                return true;
            }
            if (auto* order = qobject_cast<DateOrderDialog*>(modal)) {
                asked << order->objectName();
                twoWayText = order->button(DateOrder::MonthDayYear)->text();
                choose(*order, DateOrder::MonthDayYear, false);
                return true;
            }
            return false;
        });
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(asked,
             QStringList({QStringLiteral("CsvColumnsDialog"), QStringLiteral("DateOrderDialog")}));
    QCOMPARE(twoWayText, kMonthFirst);
    QCOMPARE(monthRows(), kMonthFirstMonths);

    QCOMPARE(questionsWhileZoneIsChanged(), QStringList());
    QCOMPARE(monthRows(), kMonthFirstMonths);
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv,
                                [] { return new tariff::ComparisonWindowDateOrderTest; });
}
#include "comparison_window_date_order_test.moc"
