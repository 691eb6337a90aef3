// The comparison window's message boxes, by keys and mouse: a recent file
// that is gone is said in Russian and its entry can go; removing a recovery
// copy asks once more; every box is titled «Сравнение тарифов».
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
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

#include <functional>

namespace tariff {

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

class ComparisonWindowBoxesTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void aGoneRecentFileIsSaidAndCanBeForgotten_data();
    void aGoneRecentFileIsSaidAndCanBeForgotten();
    void removingARecoveryCopyAsksOnceMore();
    void everyBoxIsTitledAsTheWindow();

private:
    // File > Последние файлы > the first, by the menus' keys; the boxes that
    // come are answered by handle.
    ModalLog chooseFirstRecentFile(const std::function<bool(QWidget*)>& handle = {});
    // A comparison kept unsaved as a session ends, offered at the next start.
    QString leaveRecoveryCopy();
};

ModalLog
ComparisonWindowBoxesTest::chooseFirstRecentFile(const std::function<bool(QWidget*)>& handle) {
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

QString ComparisonWindowBoxesTest::leaveRecoveryCopy() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    window().endSession();
    const QString copy = path("tariff/tariff-compare-recovery.ini");
    [&] { QVERIFY(QFileInfo::exists(copy)); }();
    const ModalLog closing = whileModal([&] { window().close(); });
    [&] { QCOMPARE(closing.texts, QStringList()); }();
    startWindow();
    return copy;
}

void ComparisonWindowBoxesTest::aGoneRecentFileIsSaidAndCanBeForgotten_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("forgotten");
    QTest::newRow("taken out") << QStringLiteral("&Убрать из списка") << true;
    QTest::newRow("kept") << QStringLiteral("&Оставить") << false;
}

// A file saved, then gone: choosing it says so in Russian, with its name and
// path; the entry goes only when the user says so, for the next run too.
void ComparisonWindowBoxesTest::aGoneRecentFileIsSaidAndCanBeForgotten() {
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
void ComparisonWindowBoxesTest::removingARecoveryCopyAsksOnceMore() {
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
void ComparisonWindowBoxesTest::everyBoxIsTitledAsTheWindow() {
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
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowBoxesTest; });
}

#include "comparison_window_boxes_test.moc"
