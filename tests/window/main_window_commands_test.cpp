// Calculate and Save as the user runs them: real clicks, and the message
// boxes read as they come up. The file names are given through FileDialog,
// except in the one test that types them into the real save dialog.

#include "app/calculator/main_window.h"
#include "core/results/result_table.h"
#include "gui/file_dialog.h"
#include "gui/result_grid.h"
#include "tests/support/qt_files.h"
#include "tests/window/form_driver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>

#include <cstdlib>

#include <string>

namespace tariff {

namespace {

struct Input {
    const char* field;
    const char* text;
};

// The worked tariff: a fee of 10 dollars; half the talk outgoing at 0.1 a
// minute by day and 0.05 at night (20 %), 0.09 a minute; half incoming at
// 0.05 a half-minute with 10 % free, also 0.09 a minute. So 10 + 0.09 m
// dollars, and 28.2 rubles a dollar.
constexpr Input kExample[] = {
    {"Curs", "28,2"},   {"Ab", "10"},        {"InTotal", "50"},    {"InPoint", "30"},
    {"InDay", "0,05"},  {"InNight", "0,05"}, {"InNightProc", "0"}, {"InFree", "10"},
    {"OutPoint", "60"}, {"OutDay", "0,1"},   {"OutNight", "0,05"}, {"OutNightProc", "20"},
    {"OutFree", "0"},
};

// Its costs, dollars and rubles, row k being 10k minutes: 10 + 0.9k
// dollars, and 28.2 times that, 282 + 25.38k rubles, rounded to one decimal
// (never a tie: 25.38k ends in 8, 6, 4, 2 or 0 hundredths).
// clang-format off
constexpr const char* kExampleCosts[100][2] = {
    {"10,9", "307,4"}, {"11,8", "332,8"}, {"12,7", "358,1"}, {"13,6", "383,5"},
    {"14,5", "408,9"}, {"15,4", "434,3"}, {"16,3", "459,7"}, {"17,2", "485,0"},
    {"18,1", "510,4"}, {"19,0", "535,8"}, {"19,9", "561,2"}, {"20,8", "586,6"},
    {"21,7", "611,9"}, {"22,6", "637,3"}, {"23,5", "662,7"}, {"24,4", "688,1"},
    {"25,3", "713,5"}, {"26,2", "738,8"}, {"27,1", "764,2"}, {"28,0", "789,6"},
    {"28,9", "815,0"}, {"29,8", "840,4"}, {"30,7", "865,7"}, {"31,6", "891,1"},
    {"32,5", "916,5"}, {"33,4", "941,9"}, {"34,3", "967,3"}, {"35,2", "992,6"},
    {"36,1", "1018,0"}, {"37,0", "1043,4"}, {"37,9", "1068,8"}, {"38,8", "1094,2"},
    {"39,7", "1119,5"}, {"40,6", "1144,9"}, {"41,5", "1170,3"}, {"42,4", "1195,7"},
    {"43,3", "1221,1"}, {"44,2", "1246,4"}, {"45,1", "1271,8"}, {"46,0", "1297,2"},
    {"46,9", "1322,6"}, {"47,8", "1348,0"}, {"48,7", "1373,3"}, {"49,6", "1398,7"},
    {"50,5", "1424,1"}, {"51,4", "1449,5"}, {"52,3", "1474,9"}, {"53,2", "1500,2"},
    {"54,1", "1525,6"}, {"55,0", "1551,0"}, {"55,9", "1576,4"}, {"56,8", "1601,8"},
    {"57,7", "1627,1"}, {"58,6", "1652,5"}, {"59,5", "1677,9"}, {"60,4", "1703,3"},
    {"61,3", "1728,7"}, {"62,2", "1754,0"}, {"63,1", "1779,4"}, {"64,0", "1804,8"},
    {"64,9", "1830,2"}, {"65,8", "1855,6"}, {"66,7", "1880,9"}, {"67,6", "1906,3"},
    {"68,5", "1931,7"}, {"69,4", "1957,1"}, {"70,3", "1982,5"}, {"71,2", "2007,8"},
    {"72,1", "2033,2"}, {"73,0", "2058,6"}, {"73,9", "2084,0"}, {"74,8", "2109,4"},
    {"75,7", "2134,7"}, {"76,6", "2160,1"}, {"77,5", "2185,5"}, {"78,4", "2210,9"},
    {"79,3", "2236,3"}, {"80,2", "2261,6"}, {"81,1", "2287,0"}, {"82,0", "2312,4"},
    {"82,9", "2337,8"}, {"83,8", "2363,2"}, {"84,7", "2388,5"}, {"85,6", "2413,9"},
    {"86,5", "2439,3"}, {"87,4", "2464,7"}, {"88,3", "2490,1"}, {"89,2", "2515,4"},
    {"90,1", "2540,8"}, {"91,0", "2566,2"}, {"91,9", "2591,6"}, {"92,8", "2617,0"},
    {"93,7", "2642,3"}, {"94,6", "2667,7"}, {"95,5", "2693,1"}, {"96,4", "2718,5"},
    {"97,3", "2743,9"}, {"98,2", "2769,2"}, {"99,1", "2794,6"}, {"100,0", "2820,0"},
};
// clang-format on

// The report of the worked tariff as Save writes it, byte for byte.
constexpr const char* kExampleReport = TARIFF_RESULTS_DATA_DIR "/worked_example_comma.txt";

// The name field of the real save dialog, when modal is that dialog.
QLineEdit* saveDialogNameField(QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr || dialog->objectName() != QLatin1String("SaveDialog1"))
        return nullptr;
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Types the name into the real save dialog and confirms it with Return.
std::function<bool(QWidget*)> typeIntoSaveDialog(const QString& name) {
    return [name](QWidget* modal) {
        QLineEdit* edit = saveDialogNameField(modal);
        if (edit == nullptr)
            return false;
        // Typed as a user types: into the focused field of the active dialog.
        if (!QTest::qWaitForWindowActive(modal) ||
            !QTest::qWaitFor([edit] { return edit->hasFocus(); }))
            qWarning("the save dialog's name field has no focus");
        edit->selectAll();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    };
}

FileDialog& fileDialog() {
    return FileDialog::instance();
}

// Where the last save dialog answered through the seam started.
QString lastStart() {
    return fileDialog().answered().empty() ? QStringLiteral("<not asked>")
                                           : fileDialog().answered().back().start;
}

} // namespace

class MainWindowCommandsTest : public FormTestCase {
    Q_OBJECT

private slots:
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        FormTestCase::init();
    }

    void firstCalculateWithZerosFailsAndChangesNoCell() {
        const ModalLog log = whileModal([&] { driver().click("Button1"); });
        QCOMPARE(log.texts, QStringList{QStringLiteral("Floating point division by zero.")});
        for (int row = 1; row <= 100; ++row) {
            QCOMPARE(driver().form().table().cell(1, row), std::string());
            QCOMPARE(driver().form().table().cell(2, row), std::string());
        }
        QVERIFY(driver().form().isVisible()); // the window stays usable
    }

    void calculateFillsEveryCostCellFromTheFields() {
        enterExample();
        const ModalLog log = whileModal([&] { driver().click("Button1"); });
        QCOMPARE(log.texts, QStringList());
        const ResultTable& shown = driver().form().table();
        QCOMPARE(shown.cell(0, 0), std::string("Мин./мес."));
        QCOMPARE(shown.cell(1, 0), std::string("USD/мес."));
        QCOMPARE(shown.cell(2, 0), std::string("руб./мес."));
        for (int row = 1; row <= 100; ++row) {
            QCOMPARE(shown.cell(0, row), std::to_string(10 * row));
            QCOMPARE(shown.cell(1, row), std::string(kExampleCosts[row - 1][0]));
            QCOMPARE(shown.cell(2, row), std::string(kExampleCosts[row - 1][1]));
        }
        QCOMPARE(shown.cell(1, 10), std::string("19,0")); // 100 minutes
    }

    void saveWritesTheReportAndNamesItsFullPath() {
        enterExample();
        whileModal([&] { driver().click("Button1"); });
        const QString name = m_folder->filePath(QStringLiteral("report.txt"));

        fileDialog().setNextFileName(name);
        const ModalLog log = whileModal([&] { driver().click("Button2"); });

        QCOMPARE(log.titles, QStringList{QStringLiteral("Information")});
        QCOMPARE(log.texts, QStringList{QStringLiteral("Записан файл ") + name});
        QCOMPARE(test::readAll(name), test::readAll(QString::fromUtf8(kExampleReport)));
        QCOMPARE(fileDialog().answered().front().start, QString());
        QCOMPARE(fileDialog().answered().front().filter, QStringLiteral("Текстовые файлы (*.TXT)"));

        // The dialog starts at the name confirmed last.
        fileDialog().setNextCancelled();
        whileModal([&] { driver().click("Button2"); });
        QCOMPARE(lastStart(), name);
    }

    void cancelledSaveWritesAndShowsNothing() {
        fileDialog().setNextCancelled();
        const ModalLog log = whileModal([&] { driver().click("Button2"); });
        QCOMPARE(fileDialog().answered().size(), std::size_t{1});
        QCOMPARE(log.texts, QStringList());
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList());
    }

    void saveIntoMissingFolderShowsTheFileError() {
        const QString name = m_folder->filePath(QStringLiteral("missing/report.txt"));
        fileDialog().setNextFileName(name);
        const ModalLog log = whileModal([&] { driver().click("Button2"); });
        QCOMPARE(log.texts, QStringList{QStringLiteral("Invalid filename.")});
        QVERIFY(!QFile::exists(name));
    }

    void saveAfterAFailedSaveStartsFromItsFullPath() {
        const QString first = m_folder->filePath(QStringLiteral("report.txt"));
        fileDialog().setNextFileName(first);
        whileModal([&] { driver().click("Button2"); });
        const QString missing = m_folder->filePath(QStringLiteral("missing/y.txt"));
        fileDialog().setNextFileName(missing);
        const ModalLog failed = whileModal([&] { driver().click("Button2"); });
        QCOMPARE(failed.texts, QStringList{QStringLiteral("Invalid filename.")});

        // The dialog starts at the failed name; taken again, it fails again.
        fileDialog().setNextFileName(missing);
        const ModalLog again = whileModal([&] { driver().click("Button2"); });
        QCOMPARE(lastStart(), missing);
        QCOMPARE(again.texts, QStringList{QStringLiteral("Invalid filename.")});
        QStringList written;
        for (QDirIterator it(m_folder->path(), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();)
            written << it.next();
        QCOMPARE(written, QStringList{first});
    }

    // The one test with the real dialog: it opens centred on the screen at a
    // third of its height, takes a typed name, and offers the name confirmed
    // last as a full path, also one whose folder is missing.
    void realSaveDialogTakesTypedNamesAndOffersTheLastWhole() {
        enterExample();
        whileModal([&] { driver().click("Button1"); });
        const QString first = m_folder->filePath(QStringLiteral("report.txt"));
        QRect placed;
        QRect screen;
        bool framed = false;
        ModalLog log = whileModal(
            [&] { driver().click("Button2"); },
            [&](QWidget* modal) {
                if (saveDialogNameField(modal) == nullptr)
                    return false;
                // The window manager frames the dialog after it is shown.
                framed = QTest::qWaitFor(
                    [modal] { return modal->frameGeometry() != modal->geometry(); }, 2000);
                placed = modal->frameGeometry();
                screen = modal->screen()->geometry();
                return typeIntoSaveDialog(first)(modal);
            });
        QCOMPARE(log.texts, QStringList{QStringLiteral("Записан файл ") + first});
        QCOMPARE(test::readAll(first), test::readAll(QString::fromUtf8(kExampleReport)));
        QVERIFY(placed.isValid());
        QVERIFY(framed);
        // Rounding of the halves and thirds aside.
        QVERIFY2(
            std::abs(placed.left() - (screen.width() - placed.width()) / 2) <= 1,
            qPrintable(QStringLiteral("left %1, width %2").arg(placed.left()).arg(placed.width())));
        QVERIFY2(
            std::abs(placed.top() - (screen.height() - placed.height()) / 3) <= 1,
            qPrintable(QStringLiteral("top %1, height %2").arg(placed.top()).arg(placed.height())));

        // The name field offers the name confirmed last, whole.
        QString offered;
        const QString missing = m_folder->filePath(QStringLiteral("missing/y.txt"));
        log = whileModal([&] { driver().click("Button2"); },
                         [&](QWidget* modal) {
                             if (QLineEdit* edit = saveDialogNameField(modal))
                                 offered = edit->text();
                             return typeIntoSaveDialog(missing)(modal);
                         });
        QCOMPARE(offered, first);
        QCOMPARE(log.texts, QStringList{QStringLiteral("Invalid filename.")});

        // A name in a missing folder too; Enter tries it again.
        offered.clear();
        log = whileModal([&] { driver().click("Button2"); },
                         [&offered](QWidget* modal) {
                             auto* edit = saveDialogNameField(modal);
                             if (edit == nullptr)
                                 return false;
                             offered = edit->text();
                             QTest::keyClick(edit, Qt::Key_Return);
                             return true;
                         });
        QCOMPARE(offered, missing);
        QCOMPARE(log.texts, QStringList{QStringLiteral("Invalid filename.")});
        QVERIFY(fileDialog().answered().empty());
    }

private:
    void enterExample() {
        for (const Input& input : kExample)
            driver().enter(input.field, QString::fromUtf8(input.text));
    }

    std::unique_ptr<QTemporaryDir> m_folder; // where the reports go
};

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::MainWindowCommandsTest; });
}

#include "main_window_commands_test.moc"
