// Calculate and Save as the user runs them: real clicks, the real save
// dialog, and the message boxes read as they come up.

#include "calc/number_text.h"
#include "calc/tariff_params.h"
#include "results/report_writer.h"
#include "results/result_table.h"
#include "tests/window/form_driver.h"
#include "window/main_window.h"
#include "window/result_grid.h"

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

// The worked tariff: 100 minutes cost 19.0 dollars.
constexpr Input kExample[] = {
    {"Curs", "28,5"},   {"Ab", "10"},        {"InTotal", "50"},    {"InPoint", "30"},
    {"InDay", "0,05"},  {"InNight", "0,05"}, {"InNightProc", "0"}, {"InFree", "10"},
    {"OutPoint", "60"}, {"OutDay", "0,1"},   {"OutNight", "0,05"}, {"OutNightProc", "20"},
    {"OutFree", "0"},
};

ResultTable expectedTable() {
    TariffParameters params;
    for (const Input& input : kExample)
        findParamField(input.field)->valueIn(params) = textToNumber(input.text, ',');
    ResultTable table;
    table.fillHeadings();
    table.calculate(params, ',');
    return table;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Types the name into the save dialog and confirms it with Return.
std::function<bool(QWidget*)> typeIntoSaveDialog(const QString& name) {
    return [name](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr || dialog->objectName() != QLatin1String("SaveDialog1"))
            return false;
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Typed as a user types: into the focused field of the active dialog.
        if (!QTest::qWaitForWindowActive(dialog) ||
            !QTest::qWaitFor([edit] { return edit->hasFocus(); }))
            qWarning("the save dialog's name field has no focus");
        edit->selectAll();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    };
}

// The name field of the save dialog, when modal is that dialog.
QLineEdit* saveDialogNameField(QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr || dialog->objectName() != QLatin1String("SaveDialog1"))
        return nullptr;
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

std::function<bool(QWidget*)> cancelSaveDialog(QString* startName = nullptr) {
    return [startName](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr)
            return false;
        if (startName != nullptr)
            *startName = dialog->selectedFiles().value(0);
        QTest::keyClick(dialog, Qt::Key_Escape);
        return true;
    };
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
        const ResultTable expected = expectedTable();
        const ResultTable& shown = driver().form().table();
        for (int row = 0; row <= 100; ++row)
            for (int column = 0; column <= 2; ++column)
                QCOMPARE(shown.cell(column, row), expected.cell(column, row));
        QCOMPARE(shown.cell(1, 10), std::string("19,0")); // 100 minutes
    }

    void saveWritesTheReportAndNamesItsFullPath() {
        enterExample();
        whileModal([&] { driver().click("Button1"); });
        const QString name = m_folder->filePath(QStringLiteral("report.txt"));

        const ModalLog log =
            whileModal([&] { driver().click("Button2"); }, typeIntoSaveDialog(name));

        QCOMPARE(log.titles, QStringList{QStringLiteral("Information")});
        QCOMPARE(log.texts, QStringList{QStringLiteral("Записан файл ") + name});
        const QString reference = m_folder->filePath(QStringLiteral("reference.txt"));
        writeReport(expectedTable(), QFile::encodeName(reference).toStdString());
        QCOMPARE(readAll(name), readAll(reference));

        // The dialog starts at the name confirmed last.
        QString startName;
        whileModal([&] { driver().click("Button2"); }, cancelSaveDialog(&startName));
        QCOMPARE(startName, name);
    }

    void cancelledSaveWritesAndShowsNothing() {
        const ModalLog log = whileModal([&] { driver().click("Button2"); }, cancelSaveDialog());
        QCOMPARE(log.texts, QStringList());
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList());
    }

    void saveIntoMissingFolderShowsTheFileError() {
        const QString name = m_folder->filePath(QStringLiteral("missing/report.txt"));
        const ModalLog log =
            whileModal([&] { driver().click("Button2"); }, typeIntoSaveDialog(name));
        QCOMPARE(log.texts, QStringList{QStringLiteral("Invalid filename.")});
        QVERIFY(!QFile::exists(name));
    }

    void saveAfterAFailedSaveStartsFromItsFullPath() {
        const QString first = m_folder->filePath(QStringLiteral("report.txt"));
        whileModal([&] { driver().click("Button2"); }, typeIntoSaveDialog(first));
        const QString missing = m_folder->filePath(QStringLiteral("missing/y.txt"));
        const ModalLog failed =
            whileModal([&] { driver().click("Button2"); }, typeIntoSaveDialog(missing));
        QCOMPARE(failed.texts, QStringList{QStringLiteral("Invalid filename.")});

        // The name field offers the failed name whole; Enter tries it again.
        QString offered;
        const ModalLog again = whileModal([&] { driver().click("Button2"); },
                                          [&offered](QWidget* modal) {
                                              auto* edit = saveDialogNameField(modal);
                                              if (edit == nullptr)
                                                  return false;
                                              offered = edit->text();
                                              QTest::keyClick(edit, Qt::Key_Return);
                                              return true;
                                          });
        QCOMPARE(offered, missing);
        QCOMPARE(again.texts, QStringList{QStringLiteral("Invalid filename.")});
        QStringList written;
        for (QDirIterator it(m_folder->path(), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();)
            written << it.next();
        QCOMPARE(written, QStringList{first});
    }

    void saveDialogIsCentredOnTheScreenAtAThirdOfItsHeight() {
        QRect placed;
        QRect screen;
        bool framed = false;
        whileModal([&] { driver().click("Button2"); },
                   [&](QWidget* modal) {
                       if (saveDialogNameField(modal) == nullptr)
                           return false;
                       // The window manager frames the dialog after it is shown.
                       framed = QTest::qWaitFor(
                           [modal] { return modal->frameGeometry() != modal->geometry(); }, 2000);
                       placed = modal->frameGeometry();
                       screen = modal->screen()->geometry();
                       QTest::keyClick(modal, Qt::Key_Escape);
                       return true;
                   });
        QVERIFY(placed.isValid());
        QVERIFY(framed);
        // Rounding of the halves and thirds aside.
        QVERIFY2(
            std::abs(placed.left() - (screen.width() - placed.width()) / 2) <= 1,
            qPrintable(QStringLiteral("left %1, width %2").arg(placed.left()).arg(placed.width())));
        QVERIFY2(
            std::abs(placed.top() - (screen.height() - placed.height()) / 3) <= 1,
            qPrintable(QStringLiteral("top %1, height %2").arg(placed.top()).arg(placed.height())));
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
