// What the comparison window says and asks, by keys and mouse: undo and
// redo name their step and Ctrl+Y redoes; a recent file that is gone is said
// in Russian and its entry can go; removing a recovery copy asks once more;
// a billing unit of 0 is said in words that tell what to change, with its
// field marked;
// every box is titled «Сравнение тарифов»; the zone dialog stays open on a
// name it does not know and offers the zones that match; a CSV log of
// headings the reader does not know is read with the columns named in a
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

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QtTest>

#include <functional>

namespace tariff {

namespace {

const QString kExamples = QStringLiteral(TARIFF_EXAMPLES_DIR);

QAction* actionNamed(const ComparisonWindow& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

class ComparisonWindowMessagesTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void undoAndRedoNameTheirStep();
    void ctrlYRedoesFromAField();
    void aGoneRecentFileIsSaidAndCanBeForgotten_data();
    void aGoneRecentFileIsSaidAndCanBeForgotten();
    void removingARecoveryCopyAsksOnceMore();
    void everyBoxIsTitledAsTheWindow();
    void theZoneDialogStaysOpenAndOffersTheZonesThatMatch();
    void aBillingUnitOfZeroIsSaidAndItsFieldMarked();
    void aCsvOfUnknownHeadingsIsReadWithTheColumnsNamedInADialog();

private:
    QString undoText() { return actionNamed(window(), "Undo")->text(); }
    QString redoText() { return actionNamed(window(), "Redo")->text(); }
    NumericEdit* field(const char* name) {
        return window().editor()->findChild<NumericEdit*>(QString::fromLatin1(name));
    }
    // The field focused as by Tab, typed into, and left with Tab.
    void typeInto(QWidget* field, const QString& text);
    // File > Последние файлы > the first, by the menus' keys; the boxes that
    // come are answered by handle.
    ModalLog chooseFirstRecentFile(const std::function<bool(QWidget*)>& handle = {});
    // A comparison kept unsaved as a session ends, offered at the next start.
    QString leaveRecoveryCopy();
    // «Вид → Часовой пояс…» by the menu's keys, the dialog given to work.
    ModalLog inZoneDialog(const std::function<void(ZoneDialog&)>& work);
};

namespace {

// Clicks the button of a message box with that text; false for any other
// window.
bool clickButton(QWidget* modal, const QString& text, QStringList* asked = nullptr) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr)
        return false;
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text) {
            if (asked != nullptr)
                *asked << box->text();
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    return false;
}

} // namespace

ModalLog
ComparisonWindowMessagesTest::chooseFirstRecentFile(const std::function<bool(QWidget*)>& handle) {
    QMenuBar* bar = window().menuBar();
    QMenu* file = bar->actions()[0]->menu();
    return whileModal(
        [&] {
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(bar->actions()[0]).center());
            QTRY_VERIFY(file->isVisible());
            typeText(file, QStringLiteral("п"));
            QTRY_VERIFY(recentMenu()->isVisible());
            QTest::keyClick(recentMenu(), Qt::Key_1);
        },
        handle);
}

QString ComparisonWindowMessagesTest::leaveRecoveryCopy() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    window().endSession();
    const QString copy = path("tariff/tariff-compare-recovery.ini");
    [&] { QVERIFY(QFileInfo::exists(copy)); }();
    const ModalLog closing = whileModal([&] { window().close(); });
    [&] { QCOMPARE(closing.texts, QStringList()); }();
    startWindow();
    return copy;
}

void ComparisonWindowMessagesTest::typeInto(QWidget* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// «Правка» names the step each key would undo or redo; the help keeps the
// items' names and gives both keys of redo.
void ComparisonWindowMessagesTest::undoAndRedoNameTheirStep() {
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
    QCOMPARE(undoText(), QStringLiteral("&Отменить"));
    QCOMPARE(redoText(), QStringLiteral("&Повторить"));

    typeInto(field("OutDay"), QStringLiteral("5"));
    QCOMPARE(undoText(), QStringLiteral("&Отменить: изменение цены"));
    press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(undoText(), QStringLiteral("&Отменить"));
    QCOMPARE(redoText(), QStringLiteral("&Повторить: изменение цены"));
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(redoText(), QStringLiteral("&Повторить"));

    struct Step {
        const char* name;
        std::function<void()> make;
    };
    const Step steps[] = {
        {"изменение абонентской платы", [&] { typeInto(field("Ab"), QStringLiteral("1")); }},
        {"изменение единицы тарификации", [&] { typeInto(field("InPoint"), QStringLiteral("0")); }},
        {"изменение доли ночных разговоров",
         [&] { typeInto(field("OutNightProc"), QStringLiteral("1")); }},
        // A term without a word of its own is named by its caption.
        {"изменение «Плата в день»",
         [&] { typeInto(window().editor()->termEdit("DailyFee"), QStringLiteral("1")); }},
        {"изменение ночных часов",
         [&] {
             QTimeEdit* start = window().editor()->clockEdit("NightStart");
             start->setFocus(Qt::TabFocusReason);
             QTest::keyClick(start, Qt::Key_Up);
         }},
        {"переименование тарифа",
         [&] {
             press(QKeySequence(Qt::Key_F2));
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }},
        {"добавление тарифа", [&] { press(QKeySequence(Qt::CTRL | Qt::Key_T)); }},
        {"дублирование тарифа", [&] { press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)); }},
        {"перемещение тарифа", [&] { press(QKeySequence(Qt::CTRL | Qt::Key_Up)); }},
        {"удаление тарифа",
         [&] {
             press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
             QTest::keyClick(window().tariffList(), Qt::Key_Delete);
         }},
    };
    for (const Step& step : steps) {
        step.make();
        const QString name = QString::fromUtf8(step.name);
        QCOMPARE(undoText(), QStringLiteral("&Отменить: ") + name);
        press(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(redoText(), QStringLiteral("&Повторить: ") + name);
        press(QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(undoText(), QStringLiteral("&Отменить: ") + name);
    }

    press(QKeySequence(Qt::Key_F1));
    QTRY_VERIFY(window().helpPanel() != nullptr && window().helpPanel()->isVisible());
    const QStringList lines = window().helpPanel()->text()->toPlainText().split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("Ctrl+Z — Правка → Отменить")));
    QVERIFY2(lines.contains(QStringLiteral("Ctrl+Shift+Z, Ctrl+Y — Правка → Повторить")),
             qPrintable(lines.join(QLatin1Char('\n'))));
}

// In a field Ctrl+Y is the comparison's redo, not the field's own.
void ComparisonWindowMessagesTest::ctrlYRedoesFromAField() {
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
    NumericEdit* price = field("OutDay");
    const auto dayPrice = [this] { return window().tariffs()[0].params.outgoing.dayPrice; };
    QCOMPARE(dayPrice(), 0.05L);
    typeInto(price, QStringLiteral("7"));
    QCOMPARE(dayPrice(), 7.0L);
    price->setFocus(Qt::TabFocusReason);
    QTest::keySequence(price, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(dayPrice(), 0.05L);
    QTest::keySequence(price, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(dayPrice(), 7.0L);
    QVERIFY(window().isWindowModified());
}

ModalLog ComparisonWindowMessagesTest::inZoneDialog(const std::function<void(ZoneDialog&)>& work) {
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
void ComparisonWindowMessagesTest::theZoneDialogStaysOpenAndOffersTheZonesThatMatch() {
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

// «Floating point division by zero» tells nobody what to change: the list
// says the billing unit may not be 0 and the field is marked, with the words
// in its tip, until it is mended.
void ComparisonWindowMessagesTest::aBillingUnitOfZeroIsSaidAndItsFieldMarked() {
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
    const QColor plain = field("OutPoint")->palette().color(QPalette::Base);
    const auto marked = [this, plain](const char* name) {
        NumericEdit* edit = field(name);
        return edit->palette().color(QPalette::Base) != plain &&
               edit->toolTip() == QStringLiteral("Единица тарификации не может быть 0 с.");
    };
    QVERIFY(!marked("OutPoint"));
    field("OutPoint")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field("OutPoint"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field("OutPoint"), QStringLiteral("0"));
    QTest::keyClick(field("OutPoint"), Qt::Key_Tab);
    QCOMPARE(window().tariffList()->item(0)->text(),
             QStringLiteral("Минутный\nЕдиница тарификации не может быть 0 с."));
    QVERIFY(marked("OutPoint"));
    QVERIFY(!marked("InPoint"));
    QCOMPARE(field("InPoint")->palette().color(QPalette::Base), plain);

    // Another tariff: nothing marked; back to this one: marked again.
    QTest::mouseClick(
        window().tariffList()->viewport(), Qt::LeftButton, {},
        window().tariffList()->visualItemRect(window().tariffList()->item(1)).center());
    QCOMPARE(window().tariffList()->currentRow(), 1);
    QVERIFY(!marked("OutPoint"));
    QTest::mouseClick(
        window().tariffList()->viewport(), Qt::LeftButton, {},
        window().tariffList()->visualItemRect(window().tariffList()->item(0)).center());
    QVERIFY(marked("OutPoint"));

    // Both units 0: both marked. Mended: none, and the list says nothing.
    typeInto(field("InPoint"), QStringLiteral("0"));
    QVERIFY(marked("InPoint") && marked("OutPoint"));
    field("InPoint")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field("InPoint"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field("InPoint"), QStringLiteral("60"));
    QTest::keyClick(field("InPoint"), Qt::Key_Tab);
    QVERIFY(!marked("InPoint") && marked("OutPoint"));
    field("OutPoint")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field("OutPoint"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field("OutPoint"), QStringLiteral("1"));
    QTest::keyClick(field("OutPoint"), Qt::Key_Tab);
    QVERIFY(!marked("InPoint") && !marked("OutPoint"));
    QCOMPARE(field("OutPoint")->palette().color(QPalette::Base), plain);
    QCOMPARE(window().tariffList()->item(0)->text(), QStringLiteral("Минутный"));
}

// Headings the reader knows none of: a dialog shows them (and no row of
// calls) and takes which column is which, by keys and mouse; the log is read
// with them, and read again with them in another zone. Cancelled, the loaded
// log stays.
void ComparisonWindowMessagesTest::aCsvOfUnknownHeadingsIsReadWithTheColumnsNamedInADialog() {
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

void ComparisonWindowMessagesTest::aGoneRecentFileIsSaidAndCanBeForgotten_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("forgotten");
    QTest::newRow("taken out") << QStringLiteral("&Убрать из списка") << true;
    QTest::newRow("kept") << QStringLiteral("&Оставить") << false;
}

// A file saved, then gone: choosing it says so in Russian, with its name and
// path; the entry goes only when the user says so, for the next run too.
void ComparisonWindowMessagesTest::aGoneRecentFileIsSaidAndCanBeForgotten() {
    QFETCH(QString, answer);
    QFETCH(bool, forgotten);
    const QString kept = path("остаётся.ini");
    const QString gone = path("t20.ini");
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), kept);
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), gone);
    QVERIFY(QFile::remove(gone));
    typeTariff(QStringLiteral("Два"), kTwentyCents); // unsaved: no question comes for it

    QStringList asked;
    const ModalLog log =
        chooseFirstRecentFile([&](QWidget* modal) { return clickButton(modal, answer, &asked); });
    QCOMPARE(log.texts, QStringList());
    QCOMPARE(asked, QStringList{QStringLiteral("Файла «t20.ini» больше нет: ") + gone +
                                QStringLiteral(".\n\nУбрать его из списка последних файлов?")});
    // Nothing else changed: the comparison stays, unsaved.
    QCOMPARE(window().tariffs().size(), std::size_t{2});
    QVERIFY(window().isWindowModified());
    const QStringList expected = forgotten ? QStringList{kept} : QStringList{gone, kept};
    const auto shownFiles = [this] {
        QStringList files;
        for (QAction* action : recentMenu()->actions())
            files << action->text().section(QLatin1Char(' '), 1);
        return files;
    };
    QCOMPARE(shownFiles(), expected);
    window().setWindowModified(false);
    startWindow();
    QCOMPARE(shownFiles(), expected);
}

// «Удалить» on the recovery offer asks once more; «Не удалять» brings the
// offer back, and only the second «Удалить» removes the copy.
void ComparisonWindowMessagesTest::removingARecoveryCopyAsksOnceMore() {
    const QString copy = leaveRecoveryCopy();
    const QString offer = QStringLiteral("Сравнение «новое сравнение» не было сохранено, когда "
                                         "работа программы была прервана. Восстановить его?");
    const QString confirm = QStringLiteral("Удалить несохранённые изменения сравнения «новое "
                                           "сравнение»? Вернуть их будет нельзя.");
    QStringList asked;
    const QStringList answers = {QStringLiteral("&Удалить"), QStringLiteral("&Не удалять"),
                                 QStringLiteral("&Позже")};
    qsizetype next = 0;
    whileModal([&] { window().offerRecovery(); },
               [&](QWidget* modal) {
                   return next < answers.size() && clickButton(modal, answers[next++], &asked);
               });
    QCOMPARE(asked, (QStringList{offer, confirm, offer}));
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(window().tariffs().empty());

    asked.clear();
    next = 0;
    const QStringList removal = {QStringLiteral("&Удалить"), QStringLiteral("&Удалить")};
    whileModal([&] { window().offerRecovery(); },
               [&](QWidget* modal) {
                   return next < removal.size() && clickButton(modal, removal[next++], &asked);
               });
    QCOMPARE(asked, (QStringList{offer, confirm}));
    QVERIFY(!QFileInfo::exists(copy));
}

// The error box, the save question, the replace question, the recovery offer
// and its confirmation, «О программе», the zone dialog: all «Сравнение
// тарифов».
void ComparisonWindowMessagesTest::everyBoxIsTitledAsTheWindow() {
    QStringList titles;
    const auto logTitle = [&](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog == nullptr || qobject_cast<QMessageBox*>(modal) != nullptr)
            return false;
        titles << dialog->windowTitle();
        dialog->reject();
        return true;
    };
    ModalLog log = whileModal([&] { window().openFiles({path("нет.ini")}); });
    titles << log.titles;
    log = whileModal([&] { press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)); });
    titles << log.titles;
    QCOMPARE(titles.size(), 2);

    typeTariff(QStringLiteral("Один"), kTwentyCents);
    test::writeBytes(path("chart.png").toStdString(), "x");
    bool shown = false;
    log = pressWithFileNameLogged(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), path("chart"),
                                  &shown);
    QVERIFY(shown);
    QCOMPARE(log.texts.size(), 1); // «Заменить его?»
    titles << log.titles;
    // Typed into the real dialog with its extension: the window asks, not
    // the dialog.
    log = pressWithFileNameTyped(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), path("chart.png"));
    QCOMPARE(log.texts,
             QStringList{QStringLiteral("Файл «chart.png» уже существует. Заменить его?")});
    titles << log.titles;
    // «Сохранить изменения…?», its changes dropped.
    QStringList asked;
    whileModal([&] { press(QKeySequence::New); },
               [&](QWidget* modal) {
                   auto* box = qobject_cast<QMessageBox*>(modal);
                   if (box == nullptr)
                       return false;
                   titles << box->windowTitle();
                   asked << box->text();
                   QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
                   return true;
               });
    QCOMPARE(asked.size(), 1);

    QMenu* help = window().menuBar()->actions().back()->menu();
    log = whileModal([&] { help->actions().back()->trigger(); }); // «О программе»
    titles << log.titles;
    whileModal([&] { press(QKeySequence(Qt::Key_F9)); }); // nothing: no log
    whileModal(
        [&] {
            for (QAction* action : window().findChildren<QAction*>())
                if (action->text() == QStringLiteral("&Часовой пояс…"))
                    action->trigger();
        },
        logTitle);
    QCOMPARE(titles.size(), 7);

    leaveRecoveryCopy();
    qsizetype next = 0;
    const QStringList answers = {QStringLiteral("&Удалить"), QStringLiteral("&Не удалять")};
    log = whileModal([&] { window().offerRecovery(); },
                     [&](QWidget* modal) {
                         auto* box = qobject_cast<QMessageBox*>(modal);
                         if (box == nullptr || next >= answers.size())
                             return false;
                         titles << box->windowTitle();
                         return clickButton(modal, answers[next++]);
                     });
    titles << log.titles; // the offer again, left with its first button
    QCOMPARE(titles.size(), 10);
    for (const QString& title : titles)
        QCOMPARE(title, QStringLiteral("Сравнение тарифов"));
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv,
                                [] { return new tariff::ComparisonWindowMessagesTest; });
}

#include "comparison_window_messages_test.moc"
