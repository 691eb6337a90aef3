#pragma once

#include "app/compare/comparison_window.h"
#include "app/compare/tariff_list.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QChartView;
class QMenu;
class QProgressBar;
class QWidget;

namespace tariff {

// A tariff's inputs as typed into the editor, by the name of each term
// ("Curs", "OutDay"); an input not named is typed as 0.
using TypedInputs = std::map<std::string_view, QString>;

// All talk outgoing, one unit a minute: 10 dollars and 0,1 a minute; 0,2 a
// minute; every input 0.
extern const TypedInputs kTenPlusTenCents;
extern const TypedInputs kTwentyCents;
extern const TypedInputs kAllZero;

// A chart's legend: the names of its visible entries, in their order, and
// the texts it draws, sorted (a name cut short is drawn as «Вход…»).
QStringList legendNames(const QChartView& view);
QStringList drawnLegendTexts(const QChartView& view);

// Key by key, also the characters QTest::keyClicks takes only in Latin-1.
void typeText(QWidget* widget, const QString& text);

// The base of the comparison window's test classes: for each test a fresh
// temporary folder as XDG_CONFIG_HOME and XDG_DATA_HOME (settings, the
// calculator's file, recovery copies) holding the user's documents folder,
// and a shown, active window.
class ComparisonTestCase : public QObject {
    Q_OBJECT

protected slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

protected:
    ComparisonWindow& window() { return *m_window; }
    const test::TempFolder& folder() const { return *m_folder; }
    // A file in the temporary folder.
    QString path(const char* name) const;
    // The user's documents folder, in the temporary folder.
    QString documentsFolder() const;
    // The calculator's settings file and this program's.
    QString calculatorFile() const;
    QString settingsFile() const;

    // A new window over the same folders, as the program's next run; the
    // files are opened as from the command line, with no message expected.
    void startWindow(const QStringList& files = {});
    // The panel «Мои звонки» (made with the first call log) and the call
    // log's progress bar.
    CallsPanel* panel() { return window().callsPanel(); }
    bool panelShown();
    // The chart in view: its tab clicked when it and the panel «Мои звонки»
    // are one at a time.
    void showChart();
    QProgressBar* progress();
    // «Файл → Закрыть журнал» through the menu, as a user chooses it.
    void closeCallLog();
    // «Вид → Часовой пояс…» through the menu, name typed into its field and
    // Enter; the message boxes that came are logged, and the dialog's
    // message when it stayed open (it is cancelled then).
    ModalLog chooseCallZone(const QString& name);
    // A new tariff by Ctrl+T: its name, then each input after a Tab, in the
    // editor's Tab order.
    void typeTariff(const QString& name, const TypedInputs& values);
    void press(QKeySequence key);
    // Runs the command of key; the file dialog it opens is answered with
    // path through FileDialog, and no message box may open.
    void pressWithFileName(QKeySequence key, const QString& path);
    // The same, any message boxes logged and closed with their first button.
    // dialogShown tells whether a file dialog came.
    ModalLog pressWithFileNameLogged(QKeySequence key, const QString& path, bool* dialogShown);
    // Where the last file dialog answered through FileDialog started: its
    // folder, or the name it offered.
    QString lastDialogStart() const;
    // Runs the command of key and types path into the real file dialog it
    // opens (one test proves the real dialog); the dialog's own question
    // whether to replace a file is logged first and answered with Yes.
    ModalLog pressWithFileNameTyped(QKeySequence key, const QString& path);
    std::vector<TariffList::Entry> listTexts() const;
    // The notice the message bar above the chart shows, "" when it is hidden.
    QString shownNotice();
    // File > Последние файлы.
    QMenu* recentMenu();
    // The program run with the arguments and HOME in the test's folder: its
    // standard output, nothing when it did not finish within a minute.
    std::optional<QByteArray> programOutput(const QString& program, const QStringList& arguments);
    // The files dragged onto the window and dropped, through its own
    // handlers; whether it took the drag.
    bool dropFiles(const QStringList& files);

private:
    // For the file dialog's own settings (QtProject.conf): Qt takes their
    // folder once per program, so it outlives each test's folder.
    std::unique_ptr<test::TempFolder> m_programFolder;
    std::unique_ptr<test::TempFolder> m_folder;
    std::unique_ptr<ComparisonWindow> m_window;
};

} // namespace tariff
