// The comparison window's dialogs, by keys and mouse: the zone dialog stays
// open on a name it does not know and offers the zones that match; a CSV log
// of headings the reader does not know is read with the columns named in a
// dialog.
#include "app/compare/comparison_window.h"

#include "app/compare/calls_panel.h"
#include "app/compare/columns_dialog.h"
#include "app/compare/help_panel.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "app/compare/window_settings.h"
#include "app/compare/zone_dialog.h"
#include "gui/file_dialog.h"
#include "gui/numeric_edit.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace tariff {

namespace {

const QString kExamples = QStringLiteral(TARIFF_EXAMPLES_DIR);

} // namespace

class ComparisonWindowDialogsTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void theZoneDialogStaysOpenAndOffersTheZonesThatMatch();
    void aCsvOfUnknownHeadingsIsReadWithTheColumnsNamedInADialog();

private:
    // «Вид → Часовой пояс…» by the menu's keys, the dialog given to work.
    ModalLog inZoneDialog(const std::function<void(ZoneDialog&)>& work);
};

ModalLog ComparisonWindowDialogsTest::inZoneDialog(const std::function<void(ZoneDialog&)>& work) {
    QMenuBar* bar = window().menuBar();
    QAction* viewItem = bar->actions()[3];
    bool worked = false;
    ModalLog log = whileModal(
        [&] {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(viewItem).center());
            QTRY_VERIFY(viewItem->menu()->isVisible());
            typeText(viewItem->menu(), QStringLiteral("ч"));
            QTRY_VERIFY(worked);
        },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<ZoneDialog*>(modal);
            if (dialog == nullptr || worked)
                return false;
            worked = true;
            work(*dialog);
            if (dialog->isVisible())
                dialog->reject();
            return true;
        });
    return log;
}

// Words that name no zone, or several, keep the dialog open with what they
// match; a city names its zone; the panel says the zone its hours are in.
void ComparisonWindowDialogsTest::theZoneDialogStaysOpenAndOffersTheZonesThatMatch() {
    {
        WindowSettings settings;
        settings.setCallZone(QStringLiteral("UTC"));
    }
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), kExamples + QStringLiteral("/calls.xml"));
    QTRY_VERIFY_WITH_TIMEOUT(panel() != nullptr && !panel()->zoneText().isEmpty(), 60000);
    QCOMPARE(panel()->zoneText(), QStringLiteral("Часовой пояс: UTC"));

    ModalLog log = inZoneDialog([](ZoneDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Сравнение тарифов"));
        QLineEdit* edit = dialog.edit();
        QCOMPARE(edit->text(), QStringLiteral("UTC"));
        edit->selectAll();
        typeText(edit, QStringLiteral("Нигде"));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.message()->text(),
                 QStringLiteral("Часовой пояс «Нигде» не найден. Введите название пояса, например "
                                "Europe/Moscow, или город."));
        QCOMPARE(dialog.list()->count(), 0);

        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        typeText(edit, QStringLiteral("Мос"));
        QVERIFY(!dialog.message()->isVisible()); // typing puts the message away
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.message()->text(),
                 QStringLiteral("Часовой пояс «Мос» не найден. Выберите подходящий в списке."));
        QVERIFY(dialog.list()->item(0)->text().startsWith(
            QStringLiteral("Europe/Moscow — Москва, Санкт-Петербург")));
        QCOMPARE(dialog.focusWidget(), dialog.list());
        QTest::keyClick(dialog.list(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(log.texts, QStringList());
    QCOMPARE(WindowSettings().callZone(), QStringLiteral("Europe/Moscow"));
    QTRY_COMPARE(panel()->zoneText(), QStringLiteral("Часовой пояс: Europe/Moscow"));

    // A city whole is its zone at once, as is a name in another case.
    log = inZoneDialog([](ZoneDialog& dialog) {
        dialog.edit()->selectAll();
        typeText(dialog.edit(), QStringLiteral("екатеринбург"));
        QTest::keyClick(dialog.edit(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(log.texts, QStringList());
    QTRY_COMPARE(panel()->zoneText(), QStringLiteral("Часовой пояс: Asia/Yekaterinburg"));
    log = inZoneDialog([](ZoneDialog& dialog) {
        dialog.edit()->selectAll();
        typeText(dialog.edit(), QStringLiteral("europe/moscow"));
        QTest::keyClick(dialog.edit(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
    });
    QTRY_COMPARE(panel()->zoneText(), QStringLiteral("Часовой пояс: Europe/Moscow"));
    // Esc changes nothing.
    log = inZoneDialog([](ZoneDialog& dialog) {
        typeText(dialog.edit(), QStringLiteral("UTC"));
        QTest::keyClick(dialog.edit(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    });
    QCOMPARE(WindowSettings().callZone(), QStringLiteral("Europe/Moscow"));
}

// Headings the reader knows none of: a dialog shows them (and no row of
// calls) and takes which column is which, by keys and mouse; the log is read
// with them, and read again with them in another zone. Cancelled, the loaded
// log stays.
void ComparisonWindowDialogsTest::aCsvOfUnknownHeadingsIsReadWithTheColumnsNamedInADialog() {
    {
        WindowSettings settings;
        settings.setCallZone(QStringLiteral("Europe/Moscow"));
    }
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
    const QString log = path("журнал.csv");
    test::writeBytes(log.toStdString(), "Детализация;;\nКогда;Сколько;Куда\n"
                                        "01.09.2026 09:00;38;исх\n01.09.2026 10:00;120;вх\n"
                                        "02.09.2026 23:00;60;исх\n");
    // The one incoming call, 2 minutes in a period of 2 days: 2 × 30.436875
    // / 2 = 30.4 minutes a month.
    const QString kIncoming = QStringLiteral("Входящие: звонков 1, 30,4 мин/мес.");
    QStringList dialogTexts;
    bool okAtFirst = true;
    const auto name = [&](QWidget* modal) {
        auto* dialog = qobject_cast<ColumnsDialog*>(modal);
        if (dialog == nullptr)
            return false;
        dialogTexts << dialog->windowTitle();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            dialogTexts << label->text();
        auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        okAtFirst = ok->isEnabled();
        // «Когда», «Сколько», «Куда» are the first, second, third headings.
        const std::pair<CsvColumn, int> choices[] = {
            {CsvColumn::Start, 1}, {CsvColumn::Duration, 2}, {CsvColumn::Direction, 3}};
        for (const auto& [column, downs] : choices) {
            QComboBox* box = dialog->box(column);
            box->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(box, Qt::Key_Down);
        }
        QTest::mouseClick(ok, Qt::LeftButton);
        return true;
    };
    FileDialog::instance().setNextFileName(log);
    // Read on a thread: the dialog comes once the headings are read.
    ModalLog boxes = whileModal(
        [&] {
            press(QKeySequence(Qt::CTRL | Qt::Key_L));
            QTRY_VERIFY_WITH_TIMEOUT(panel() != nullptr && panel()->isVisible(), 60000);
        },
        name);
    QVERIFY(panel() != nullptr && panel()->isVisible());
    QCOMPARE(boxes.texts, QStringList());
    QVERIFY(!okAtFirst);
    QCOMPARE(dialogTexts.value(0), QStringLiteral("Сравнение тарифов"));
    QVERIFY2(dialogTexts.contains(
                 QStringLiteral("Заголовки столбцов в файле: «Когда», «Сколько», «Куда»")),
             qPrintable(dialogTexts.join(QLatin1Char('\n'))));
    // Nothing of a row of calls.
    for (const QString& text : dialogTexts)
        for (const char* row : {"01.09", "02.09", "09:00", "23:00", "38", "120"})
            QVERIFY2(!text.contains(QString::fromUtf8(row)), qPrintable(text));
    QCOMPARE(panel()->texts().at(1), kIncoming);

    // Another zone: read again with the same columns, no dialog.
    boxes = chooseCallZone(QStringLiteral("UTC"));
    QCOMPARE(boxes.texts, QStringList());
    QTRY_COMPARE(panel()->zoneText(), QStringLiteral("Часовой пояс: UTC"));
    QCOMPARE(panel()->texts().at(1), kIncoming);

    // Another such file, the dialog cancelled: the log read before stays.
    const QString other = path("другой.csv");
    test::writeBytes(other.toStdString(), "A b;C d;E f\n01.09.2026 09:00;38;исх\n");
    FileDialog::instance().setNextFileName(other);
    bool asked = false;
    boxes = whileModal(
        [&] {
            press(QKeySequence(Qt::CTRL | Qt::Key_L));
            QTRY_VERIFY_WITH_TIMEOUT(asked, 60000);
        },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<ColumnsDialog*>(modal);
            if (dialog == nullptr)
                return false;
            asked = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
            return true;
        });
    QVERIFY(asked);
    QTRY_VERIFY(!progress()->isVisible());
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(panel()->texts().at(1), kIncoming);
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowDialogsTest; });
}

#include "comparison_window_dialogs_test.moc"
