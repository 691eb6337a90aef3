// The comparison window's files: what may be saved over what, files that are
// no comparison, messages that name their file, and the recovery copy of a
// comparison whose session was ended with changes unsaved.

#include "app/compare/comparison_window.h"
#include "core/tariff_file/tariff_file.h"
#include "tests/compare_window/comparison_test_case.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

#include <filesystem>
#include <string>
#include <vector>

namespace tariff {

namespace {

const QString kSaveAsOnlyNotice =
    QStringLiteral("Кроме тарифов, в файле есть и другие данные; чтобы их не потерять, "
                   "сравнение можно сохранить только под другим именем.");

// What the calculator leaves: its placement keys and its input values, of
// which these matter.
const std::string kCalculatorBytes =
    "[TForm1]\r\nFlags=0\r\nShowCmd=1\r\nMinMaxPos=0,0,0,0\r\nNormPos=120,90,720,590\r\n"
    "Ab_Value=10\r\nCurs_Value=28,75\r\nInPoint_Value=60\r\nOutPoint_Value=60\r\n"
    "OutDay_Value=0,1\r\n";

std::vector<std::string> tariffNames(const QString& path) {
    std::vector<std::string> names;
    for (const NamedTariff& tariff : readTariffFile(path.toStdString(), ',').tariffs)
        names.push_back(tariff.name);
    return names;
}

QString settingsRefusal(const QString& name) {
    return QStringLiteral("Сравнение не сохранено: «%1» — файл настроек. Выберите другое имя.")
        .arg(name);
}

} // namespace

class ComparisonFileTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void calculatorFileIsSavedOnlyUnderANewName();
    void saveOverASettingsFileIsRefused_data();
    void saveOverASettingsFileIsRefused();
    void aSettingsFileTypedIsRefusedBeforeAnyQuestion();
    void fileWithOtherContentIsSavedOnlyUnderANewName();
    void fileWithoutTariffsLeavesTheComparison_data();
    void fileWithoutTariffsLeavesTheComparison();
    void missingFilesAreNamed();
    void recoveryCopyIsOfferedAtTheNextStart_data();
    void recoveryCopyIsOfferedAtTheNextStart();
    void endingWhileTheSaveQuestionIsOpenKeepsTheComparison();
    void recoveryCopyThatCannotBeMadeIsReported();
    void unwritableSettingsAreReportedAndTheWorkGoesOn();
    void settingsQtCannotParseAreWrittenWithoutComplaint_data();
    void settingsQtCannotParseAreWrittenWithoutComplaint();

private:
    // Runs the command of key; its save dialog is expected to offer name,
    // which is taken. The messages shown, "(no file dialog)" first when none
    // came, and "(offered …)" when it offered another name.
    ModalLog acceptOfferedName(QKeySequence key, const QString& name);
    // Runs the command of key, noting any file dialog (and closing it).
    ModalLog pressWithoutFileDialog(QKeySequence key);
};

ModalLog ComparisonFileTest::acceptOfferedName(QKeySequence key, const QString& name) {
    bool dialogShown = false;
    ModalLog log = pressWithFileNameLogged(key, name, &dialogShown);
    if (!dialogShown)
        log.texts.prepend(QStringLiteral("(no file dialog)"));
    else if (lastDialogStart() != name)
        log.texts.prepend(QStringLiteral("(offered %1)").arg(lastDialogStart()));
    return log;
}

ModalLog ComparisonFileTest::pressWithoutFileDialog(QKeySequence key) {
    bool dialogShown = false;
    ModalLog log = whileModal([&] { press(key); },
                              [&](QWidget* modal) {
                                  auto* dialog = qobject_cast<QFileDialog*>(modal);
                                  if (dialog == nullptr)
                                      return false;
                                  dialogShown = true;
                                  dialog->reject();
                                  return true;
                              });
    if (dialogShown)
        log.texts << QStringLiteral("(a file dialog)");
    return log;
}

// The calculator's tariff.INI opened as a comparison: a notice says so, and
// saving goes to a new file among the user's documents (not in the hidden
// settings folder), never back into it.
void ComparisonFileTest::calculatorFileIsSavedOnlyUnderANewName() {
    test::writeBytes(calculatorFile().toStdString(), kCalculatorBytes);
    bool dialogShown = false;
    ModalLog log = pressWithFileNameLogged(QKeySequence::Open, calculatorFile(), &dialogShown);
    QVERIFY(dialogShown);
    // Said in the window, not in a box.
    QCOMPARE(log.texts, QStringList());
    QCOMPARE(shownNotice(), QStringLiteral("tariff.INI:\n") + kSaveAsOnlyNotice);
    QCOMPARE(window().filePath(), calculatorFile());
    QCOMPARE(window().tariffs().size(), std::size_t{1});
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);

    const QString offered = documentsFolder() + QStringLiteral("/tariff (сравнение).ini");
    log = acceptOfferedName(QKeySequence::Save, offered);
    QCOMPARE(log.texts, QStringList());
    QCOMPARE(window().filePath(), offered);
    QVERIFY(!window().isWindowModified());
    QCOMPARE(tariffNames(offered), (std::vector<std::string>{"tariff", "Двадцать"}));
    QCOMPARE(test::readBytes(calculatorFile().toStdString()), kCalculatorBytes);

    // The new file is the comparison's own: saved into without asking.
    typeTariff(QStringLiteral("Три"), kTenPlusTenCents);
    log = pressWithoutFileDialog(QKeySequence::Save);
    QCOMPARE(log.texts, QStringList());
    QCOMPARE(tariffNames(offered).size(), std::size_t{3});

    // The next such save offers the next free name.
    pressWithFileNameLogged(QKeySequence::Open, calculatorFile(), &dialogShown);
    QVERIFY(dialogShown);
    QCOMPARE(acceptOfferedName(QKeySequence::Save,
                               documentsFolder() + QStringLiteral("/tariff (сравнение 2).ini"))
                 .texts,
             QStringList());
}

void ComparisonFileTest::saveOverASettingsFileIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("makeAs"); // how the name reaches the file
    QTest::newRow("the calculator's file") << QStringLiteral("tariff.INI") << QString();
    QTest::newRow("a link to it") << QStringLiteral("link.ini") << QStringLiteral("link");
    QTest::newRow("its second name") << QStringLiteral("second.ini") << QStringLiteral("hard");
    QTest::newRow("this program's settings") << QStringLiteral("tariff-compare.INI") << QString();
}

// Save As into the calculator's settings (or this program's) is refused
// whatever the name it is reached by, and the file stays as it was.
void ComparisonFileTest::saveOverASettingsFileIsRefused() {
    QFETCH(QString, name);
    QFETCH(QString, makeAs);
    test::writeBytes(calculatorFile().toStdString(), kCalculatorBytes);
    const std::filesystem::path target = path(name.toUtf8().constData()).toStdString();
    if (makeAs == QLatin1String("link"))
        std::filesystem::create_symlink("tariff.INI", target);
    else if (makeAs == QLatin1String("hard"))
        std::filesystem::create_hard_link(calculatorFile().toStdString(), target);
    const std::string before = std::filesystem::exists(target) ? test::readBytes(target) : "";

    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    bool dialogShown = false;
    const ModalLog log = pressWithFileNameLogged(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                                                 path(name.toUtf8().constData()), &dialogShown);
    QVERIFY(dialogShown);
    QCOMPARE(log.texts, QStringList{settingsRefusal(name)});
    QCOMPARE(test::readBytes(calculatorFile().toStdString()), kCalculatorBytes);
    if (std::filesystem::exists(target))
        QCOMPARE(test::readBytes(target), before);
    QVERIFY(window().filePath().isEmpty());
    QVERIFY(window().isWindowModified());
}

// tariff.INI typed into the real save dialog, in its own folder: refused at
// once, with no question whether to replace it first; a comparison file
// typed there is asked about, by this window.
void ComparisonFileTest::aSettingsFileTypedIsRefusedBeforeAnyQuestion() {
    test::writeBytes(calculatorFile().toStdString(), kCalculatorBytes);
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);

    ModalLog log =
        pressWithFileNameTyped(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), calculatorFile());
    QCOMPARE(log.texts, QStringList{settingsRefusal(QStringLiteral("tariff.INI"))});
    QCOMPARE(log.titles, QStringList{QStringLiteral("Сравнение тарифов")});
    QCOMPARE(test::readBytes(calculatorFile().toStdString()), kCalculatorBytes);
    QVERIFY(window().isWindowModified());
    QVERIFY(window().filePath().isEmpty());

    const QString other = path("другое.ini");
    test::writeBytes(other.toStdString(), "[A]\nAb_Value=1\n");
    log = pressWithFileNameTyped(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), other);
    QCOMPARE(log.texts,
             QStringList{QStringLiteral("Файл «другое.ini» уже существует. Заменить его?")});
    QCOMPARE(log.titles, QStringList{QStringLiteral("Сравнение тарифов")});
}

// A file with a section that is no tariff opens with the notice; Ctrl+S
// offers a new name, and Save As back into it is refused.
void ComparisonFileTest::fileWithOtherContentIsSavedOnlyUnderANewName() {
    const QString file = path("прочее.ini");
    const std::string bytes =
        "[Тариф]\nCurs_Value=30\nInPoint_Value=60\nOutPoint_Value=60\nOutDay_Value=0,2\n\n"
        "[Прочее]\nЦвет=синий\n";
    test::writeBytes(file.toStdString(), bytes);
    QVERIFY(readTariffFile(file.toStdString(), ',').hasForeignContent);

    bool dialogShown = false;
    ModalLog log = pressWithFileNameLogged(QKeySequence::Open, file, &dialogShown);
    QCOMPARE(log.texts, QStringList());
    QVERIFY(shownNotice().startsWith(QStringLiteral("прочее.ini:\n")));
    QVERIFY(shownNotice().endsWith(kSaveAsOnlyNotice));
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);

    log =
        pressWithFileNameLogged(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), file, &dialogShown);
    QVERIFY(dialogShown);
    QCOMPARE(log.texts.size(), 1);
    QCOMPARE(log.texts.back(),
             QStringLiteral("Сравнение не сохранено: кроме тарифов, в «прочее.ini» есть и другие "
                            "данные, они были бы потеряны. Выберите другое имя."));
    QCOMPARE(test::readBytes(file.toStdString()), bytes);

    QCOMPARE(acceptOfferedName(QKeySequence::Save, path("прочее (сравнение).ini")).texts,
             QStringList());
    QCOMPARE(test::readBytes(file.toStdString()), bytes);
}

void ComparisonFileTest::fileWithoutTariffsLeavesTheComparison_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray binary("\x89PNG\r\n\x1a\n", 8);
    for (int i = 0; i < 256; ++i)
        binary.append(static_cast<char>(i));
    QTest::newRow("binary") << binary;
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("INI without tariffs") << QByteArray("[Прочее]\nЦвет=синий\n");
}

// Opened or added, a file without a tariff is an error naming it; the
// comparison and its file stay as they were, and a save goes to its file.
void ComparisonFileTest::fileWithoutTariffsLeavesTheComparison() {
    QFETCH(QByteArray, bytes);
    const QString other = path("other.ini");
    test::writeBytes(other.toStdString(), bytes.toStdString());
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    const QString own = path("own.ini");
    pressWithFileName(QKeySequence::Save, own);

    for (QKeySequence key :
         {QKeySequence(QKeySequence::Open), QKeySequence(Qt::CTRL | Qt::Key_I)}) {
        bool dialogShown = false;
        const ModalLog log = pressWithFileNameLogged(key, other, &dialogShown);
        QVERIFY(dialogShown);
        QCOMPARE(log.texts.size(), 1);
        QVERIFY2(log.texts[0].endsWith(QStringLiteral(": ") + other + QLatin1Char('.')),
                 qPrintable(log.texts[0]));
        QCOMPARE(window().filePath(), own);
        QCOMPARE(window().tariffs().size(), std::size_t{1});
        QVERIFY(!window().isWindowModified());
    }
    QCOMPARE(pressWithoutFileDialog(QKeySequence::Save).texts, QStringList());
    QCOMPARE(test::readBytes(other.toStdString()), bytes.toStdString());
    QCOMPARE(tariffNames(own), std::vector<std::string>{"Один"});
}

// A file that is not there is named in the message: from the command line,
// «Из калькулятора» before the calculator has saved, a recent file gone.
void ComparisonFileTest::missingFilesAreNamed() {
    const QString missing = path("нет.ini");
    ModalLog log = whileModal([&] { window().openFiles({missing}); });
    QCOMPARE(log.texts,
             QStringList{QStringLiteral("File not found: ") + missing + QLatin1Char('.')});

    log = whileModal([&] { press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)); });
    QCOMPARE(log.texts,
             QStringList{QStringLiteral("File not found: ") + calculatorFile() + QLatin1Char('.')});

    typeTariff(QStringLiteral("Один"), kTwentyCents);
    const QString gone = path("gone.ini");
    pressWithFileName(QKeySequence::Save, gone);
    QVERIFY(QFile::remove(gone));
    QMenuBar* bar = window().menuBar();
    QMenu* file = bar->actions()[0]->menu();
    log = whileModal([&] {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[0]).center());
        QTRY_VERIFY(file->isVisible());
        typeText(file, QStringLiteral("п"));
        QTRY_VERIFY(recentMenu()->isVisible());
        QTest::keyClick(recentMenu(), Qt::Key_1);
    });
    // A recent file gone is said in Russian, with its entry offered to go
    // (the first button, taken here).
    QCOMPARE(log.texts, QStringList{QStringLiteral("Файла «gone.ini» больше нет: ") + gone +
                                    QStringLiteral(".\n\nУбрать его из списка последних файлов?")});
    QCOMPARE(window().tariffs().size(), std::size_t{1});
    QVERIFY(recentMenu()->actions().isEmpty());
}

void ComparisonFileTest::recoveryCopyIsOfferedAtTheNextStart_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("then"); // what is done with a restored comparison
    QTest::newRow("restored and saved")
        << QStringLiteral("&Восстановить") << QStringLiteral("save");
    QTest::newRow("restored and dropped")
        << QStringLiteral("&Восстановить") << QStringLiteral("drop");
    QTest::newRow("removed") << QStringLiteral("&Удалить") << QString();
    QTest::newRow("later") << QStringLiteral("&Позже") << QString();
}

// The session ends (endSession, as the ending signals call it) with a tariff
// unsaved: the comparison goes to a recovery copy and the window closes
// without asking. The next start offers it; the copy stays until the
// restored comparison is saved or dropped, or the copy is removed.
void ComparisonFileTest::recoveryCopyIsOfferedAtTheNextStart() {
    QFETCH(QString, answer);
    QFETCH(QString, then);
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    const QString own = path("сравнение.ini");
    pressWithFileName(QKeySequence::Save, own);
    typeTariff(QStringLiteral("Два"), kTenPlusTenCents);

    window().endSession();
    const QString copy = path("tariff/tariff-compare-recovery.ini");
    QCOMPARE(tariffNames(copy), (std::vector<std::string>{"Один", "Два"}));
    const ModalLog closing = whileModal([&] { QVERIFY(window().close()); });
    QCOMPARE(closing.texts, QStringList());

    startWindow();
    auto offer = [&] {
        QString question;
        whileModal([&] { window().offerRecovery(); },
                   [&](QWidget* modal) {
                       auto* box = qobject_cast<QMessageBox*>(modal);
                       // A removal is asked once more, and answered the same.
                       const bool again =
                           box != nullptr && !question.isEmpty() &&
                           answer == QStringLiteral("&Удалить") &&
                           box->text().startsWith(QStringLiteral("Удалить несохранённые"));
                       if (box == nullptr || (!question.isEmpty() && !again))
                           return false;
                       if (!again)
                           question = box->text();
                       for (QAbstractButton* button : box->buttons())
                           if (button->text() == answer)
                               QTest::mouseClick(button, Qt::LeftButton);
                       return true;
                   });
        return question;
    };
    QCOMPARE(offer(), QStringLiteral("Сравнение «сравнение.ini» не было сохранено, когда работа "
                                     "программы была прервана. Восстановить его?"));

    if (answer == QStringLiteral("&Восстановить")) {
        QCOMPARE(window().tariffs().size(), std::size_t{2});
        QCOMPARE(window().tariffs()[1].name, std::string("Два"));
        QVERIFY(window().isWindowModified());
        QCOMPARE(window().filePath(), own);
        QCOMPARE(window().windowTitle(), QStringLiteral("сравнение.ini[*] — Сравнение тарифов"));
        QVERIFY(QFileInfo::exists(copy));
        if (then == QLatin1String("save")) {
            QCOMPARE(pressWithoutFileDialog(QKeySequence::Save).texts, QStringList());
            QCOMPARE(tariffNames(own), (std::vector<std::string>{"Один", "Два"}));
        } else {
            whileModal([&] { press(QKeySequence::New); },
                       [](QWidget* modal) {
                           auto* box = qobject_cast<QMessageBox*>(modal);
                           if (box == nullptr)
                               return false;
                           QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
                           return true;
                       });
            QVERIFY(window().tariffs().empty());
            QCOMPARE(tariffNames(own), std::vector<std::string>{"Один"});
        }
        QVERIFY(!QFileInfo::exists(copy));
    } else {
        QVERIFY(window().tariffs().empty());
        QVERIFY(!window().isWindowModified());
        QCOMPARE(QFileInfo::exists(copy), answer == QStringLiteral("&Позже"));
    }
    // Offered again only while it is there.
    startWindow();
    QCOMPARE(offer().isEmpty(), !QFileInfo::exists(copy));
}

// The session ended while the save question of a close was open (a second
// signal used to close the question and leave the program running): the
// question goes, the comparison is kept and the window closes.
void ComparisonFileTest::endingWhileTheSaveQuestionIsOpenKeepsTheComparison() {
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    bool asked = false;
    whileModal([&] { press(QKeySequence::Quit); },
               [&](QWidget* modal) {
                   auto* box = qobject_cast<QMessageBox*>(modal);
                   if (box == nullptr || asked)
                       return false;
                   asked = true;
                   // What an ending signal does: endSession, then every
                   // window closed, the question first.
                   window().endSession();
                   box->close();
                   return true;
               });
    QVERIFY(asked);
    QVERIFY(!window().isVisible());
    QCOMPARE(tariffNames(path("tariff/tariff-compare-recovery.ini")),
             std::vector<std::string>{"Один"});
}

// A file where the recovery copies' folder should be: the ending says that
// no copy could be written, and the comparison stays open, unsaved.
void ComparisonFileTest::recoveryCopyThatCannotBeMadeIsReported() {
    test::writeBytes(path("tariff").toStdString(), "not a folder\n");
    typeTariff(QStringLiteral("Один"), kTwentyCents);
    QCOMPARE(whileModal([&] { window().endSession(); }).texts,
             QStringList{QStringLiteral("Unable to write to tariff-compare-recovery.ini.")});
    QCOMPARE(test::readBytes(path("tariff").toStdString()), std::string("not a folder\n"));
    QVERIFY(window().isWindowModified());
}

// A folder where tariff-compare.INI should be (which stops the superuser
// too): each write of the settings says so, in the calculator's words, and
// what it was part of goes on: the ending keeps the comparison, the window
// closes, a save of a restored comparison counts and drops its copy.
void ComparisonFileTest::unwritableSettingsAreReportedAndTheWorkGoesOn() {
    const QStringList refused{QStringLiteral("Unable to write to tariff-compare.INI.")};
    const QString copy = path("tariff/tariff-compare-recovery.ini");
    QVERIFY(std::filesystem::create_directory(settingsFile().toStdString()));
    typeTariff(QStringLiteral("Один"), kTwentyCents);

    QCOMPARE(whileModal([&] { window().endSession(); }).texts, refused);
    QCOMPARE(tariffNames(copy), std::vector<std::string>{"Один"});
    QCOMPARE(whileModal([&] { QVERIFY(window().close()); }).texts, refused);
    QVERIFY(!window().isVisible());

    // Where the copy came from could not be kept: it comes back as a new
    // comparison.
    QVERIFY(std::filesystem::remove(settingsFile().toStdString()));
    startWindow();
    QVERIFY(std::filesystem::create_directory(settingsFile().toStdString()));
    whileModal([&] { window().offerRecovery(); },
               [](QWidget* modal) {
                   auto* box = qobject_cast<QMessageBox*>(modal);
                   if (box == nullptr)
                       return false;
                   for (QAbstractButton* button : box->buttons())
                       if (button->text() == QStringLiteral("&Восстановить"))
                           QTest::mouseClick(button, Qt::LeftButton);
                   return true;
               });
    QCOMPARE(window().tariffs().size(), std::size_t{1});
    QVERIFY(window().filePath().isEmpty());
    const QString own = path("сравнение.ini");
    bool dialogShown = false;
    QCOMPARE(pressWithFileNameLogged(QKeySequence::Save, own, &dialogShown).texts, refused);
    QVERIFY(dialogShown);
    QCOMPARE(tariffNames(own), std::vector<std::string>{"Один"});
    QCOMPARE(window().filePath(), own);
    QVERIFY(!window().isWindowModified());
    QVERIFY(!QFileInfo::exists(copy));
    QCOMPARE(whileModal([&] { QVERIFY(window().close()); }).texts, refused);
}

void ComparisonFileTest::settingsQtCannotParseAreWrittenWithoutComplaint_data() {
    QTest::addColumn<bool>("beforeTheStart");
    QTest::newRow("from the start") << true;
    QTest::newRow("written meanwhile by another program") << false;
}

// A settings file with a line Qt reads as broken: a write still tells
// success from failure, says nothing and leaves a file Qt reads.
void ComparisonFileTest::settingsQtCannotParseAreWrittenWithoutComplaint() {
    QFETCH(bool, beforeTheStart);
    // The window of init() has read the settings already.
    test::writeBytes(settingsFile().toStdString(), "[Chart]\ncurrency=rub\n[Broken\n");
    if (beforeTheStart)
        startWindow();
    QCOMPARE(whileModal([&] { QVERIFY(window().close()); }).texts, QStringList());
    const std::string written = test::readBytes(settingsFile().toStdString());
    QVERIFY2(written.find("[Window]\n") != std::string::npos, written.c_str());
    QVERIFY2(written.find("[Broken") == std::string::npos, written.c_str());
    QVERIFY2(written.find("currency=rub\n") != std::string::npos, written.c_str());
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonFileTest; });
}

#include "comparison_window_file_test.moc"
