#include "tests/compare_window/comparison_test_case.h"

#include "app/compare/calls_panel.h"
#include "app/compare/cost_chart.h"
#include "app/compare/folding_box.h"
#include "app/compare/message_bar.h"
#include "app/compare/pane_pair.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/zone_dialog.h"
#include "core/tariff/tariff_terms.h"
#include "gui/file_dialog.h"
#include "gui/numeric_edit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QSettings>
#include <QTabBar>
#include <QTimer>
#include <QUrl>
#include <QtTest>

namespace tariff {

const TypedInputs kTenPlusTenCents{
    {"Curs", "30"}, {"Ab", "10"}, {"InPoint", "60"}, {"OutPoint", "60"}, {"OutDay", "0,1"}};
const TypedInputs kTwentyCents{
    {"Curs", "30"}, {"InPoint", "60"}, {"OutPoint", "60"}, {"OutDay", "0,2"}};
const TypedInputs kAllZero{};

void typeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QStringList legendNames(const QChartView& view) {
    QStringList names;
    for (const QLegendMarker* marker : view.chart()->legend()->markers())
        if (marker->isVisible())
            names << marker->label();
    return names;
}

QStringList drawnLegendTexts(const QChartView& view) {
    const QLegend* legend = view.chart()->legend();
    QStringList texts;
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            text != nullptr && legend->isAncestorOf(text) && text->isVisible())
            texts << text->toPlainText();
    texts.sort();
    return texts;
}

void ComparisonTestCase::initTestCase() {
    m_programFolder = std::make_unique<test::TempFolder>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(m_programFolder->path().string()));
    QVERIFY(waitForWindowManager());
}

void ComparisonTestCase::cleanupTestCase() {
    m_programFolder.reset();
}

void ComparisonTestCase::init() {
    m_folder = std::make_unique<test::TempFolder>();
    const QByteArray folder = QFile::encodeName(QString::fromStdString(m_folder->path().string()));
    qputenv("XDG_CONFIG_HOME", folder);
    qputenv("XDG_DATA_HOME", folder);
    // The user's documents, where a settings file's comparison is offered:
    // here too, never the home folder.
    QVERIFY(QDir().mkpath(documentsFolder()));
    test::writeBytes(path("user-dirs.dirs").toStdString(),
                     "XDG_DOCUMENTS_DIR=\"" + documentsFolder().toStdString() + "\"\n");
    startWindow();
}

void ComparisonTestCase::cleanup() {
    if (m_window)
        m_window->setWindowModified(false);
    m_window.reset();
    m_folder.reset();
    checkFileAnswersTaken();
}

QString ComparisonTestCase::path(const char* name) const {
    return QString::fromStdString(m_folder->file(name));
}

bool ComparisonTestCase::panelShown() {
    return panel() != nullptr && panel()->isVisible();
}

void ComparisonTestCase::showChart() {
    auto* area = window().findChild<PanePair*>(QStringLiteral("ChartArea"));
    QVERIFY(area != nullptr);
    if (area->oneAtATime()) {
        QTabBar* tabs = area->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    }
    QTRY_VERIFY(window().chart()->isVisible());
}

QProgressBar* ComparisonTestCase::progress() {
    return window().findChild<QProgressBar*>(QStringLiteral("CallLogProgress"));
}

QString ComparisonTestCase::documentsFolder() const {
    return path("Документы");
}

QString ComparisonTestCase::calculatorFile() const {
    return path("tariff.INI");
}

QString ComparisonTestCase::settingsFile() const {
    return path("tariff-compare.INI");
}

void ComparisonTestCase::startWindow(const QStringList& files) {
    if (m_window)
        m_window->setWindowModified(false);
    m_window.reset();
    m_window = std::make_unique<ComparisonWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()) ||
            (m_window->activateWindow(), QTest::qWaitForWindowActive(m_window.get())));
    if (!files.isEmpty()) {
        const ModalLog log = whileModal([&] { m_window->openFiles(files); });
        QCOMPARE(log.texts, QStringList());
    }
}

void ComparisonTestCase::press(QKeySequence key) {
    // The window's shortcuts work only in the active window, which it is
    // again some time after a message box has closed (seconds on a loaded
    // machine).
    if (!m_window->isActiveWindow())
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()) ||
                (m_window->activateWindow(), QTest::qWaitForWindowActive(m_window.get())));
    QWidget* target =
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : m_window.get();
    QTest::keySequence(target, key);
}

void ComparisonTestCase::typeTariff(const QString& name, const TypedInputs& values) {
    for (const auto& [term, text] : values)
        QVERIFY2(findTerm(term) != nullptr && findTerm(term)->isInput(), term.data());
    press(QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(QApplication::focusWidget(), window().editor()->nameEdit());
    typeText(QApplication::focusWidget(), name);
    // A new tariff starts as the starter package in rubles: its other terms
    // are typed back to their defaults first, so the tariff is the inputs'
    // alone, in dollars.
    TariffEditor* editor = window().editor();
    for (const TariffTerm& term : otherTerms()) {
        if (term.isDefaultIn(window().tariffs().back()))
            continue;
        QWidget* field = editor->termEdit(term.name);
        field->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(field->hasFocus());
        if (term.kind == TermKind::Currency) {
            QTest::keyClick(field, Qt::Key_Home);
        } else {
            QVERIFY2(term.kind == TermKind::Whole || term.kind == TermKind::Money,
                     term.name.data());
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QString::number(static_cast<long long>(term.defaultValue)));
        }
        QVERIFY2(term.isDefaultIn(window().tariffs().back()) || term.kind == TermKind::Money,
                 term.name.data());
    }
    editor->nameEdit()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(editor->nameEdit()->hasFocus());
    for (const TariffTerm& term : otherTerms())
        QVERIFY2(term.isDefaultIn(window().tariffs().back()), term.name.data());
    // Tab goes through every term's field as the editor lays them out (a
    // time field's minutes after its hours, a group's title before its
    // fields); the inputs are typed into, the other terms kept.
    std::size_t typed = 0;
    for (std::size_t tab = 0; tab < 3 * tariffTerms().size() + 10 && typed < inputTerms().size();
         ++tab) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        const TariffTerm* term = findTerm(now->objectName().toStdString());
        QVERIFY2(term != nullptr || qobject_cast<FoldingBox*>(now->parentWidget()) != nullptr,
                 qPrintable(now->objectName()));
        if (term == nullptr || !term->isInput() || now == before)
            continue;
        ++typed;
        QCOMPARE(QApplication::focusWidget(), window().editor()->numberEdit(term->name));
        const auto given = values.find(term->name);
        // An input's default is 0.
        QTest::keyClicks(QApplication::focusWidget(),
                         given != values.end() ? given->second : QStringLiteral("0"));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

ModalLog ComparisonTestCase::pressWithFileNameLogged(QKeySequence key, const QString& path,
                                                     bool* dialogShown) {
    FileDialog& dialog = FileDialog::instance();
    const std::size_t asked = dialog.answered().size();
    dialog.setNextFileName(path);
    ModalLog log = whileModal([&] { press(key); });
    const bool shown = dialog.answered().size() > asked;
    if (!shown)
        dialog.reset(); // the answer is not left for the next command
    if (dialogShown != nullptr)
        *dialogShown = shown;
    return log;
}

void ComparisonTestCase::pressWithFileName(QKeySequence key, const QString& path) {
    bool shown = false;
    const ModalLog log = pressWithFileNameLogged(key, path, &shown);
    QVERIFY(shown);
    QCOMPARE(log.texts, QStringList());
}

QString ComparisonTestCase::lastDialogStart() const {
    const auto& answered = FileDialog::instance().answered();
    return answered.empty() ? QStringLiteral("<not asked>") : answered.back().start;
}

ModalLog ComparisonTestCase::pressWithFileNameTyped(QKeySequence key, const QString& path) {
    bool typed = false;
    QStringList replaced;
    QList<QPointer<QMessageBox>> asked;
    ModalLog log =
        whileModal([&] { press(key); },
                   [&](QWidget* modal) {
                       // The dialog's own question whether to replace a file: yes.
                       // On a loaded machine a click may come before the box
                       // takes it, and the box is seen again: clicked again,
                       // logged once.
                       auto* box = qobject_cast<QMessageBox*>(modal);
                       if (box != nullptr && qobject_cast<QFileDialog*>(box->parentWidget())) {
                           if (!asked.contains(box)) {
                               asked << box;
                               replaced << box->text();
                           }
                           QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
                           return true;
                       }
                       auto* dialog = qobject_cast<QFileDialog*>(modal);
                       if (dialog == nullptr || typed)
                           return false;
                       auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                       if (name == nullptr || !name->isVisible())
                           return false;
                       typed = true;
                       // Its completion list would take the Return meant for the dialog.
                       name->setCompleter(nullptr);
                       // The dialog keeps the files its name field matched
                       // selected unless the field has the focus: the folder
                       // itself, for the empty field, once the dialog is in it.
                       dialog->activateWindow();
                       name->setFocus(Qt::OtherFocusReason);
                       if (!QTest::qWaitFor([name] { return name->hasFocus(); }, 10000))
                           qWarning("the file dialog's name field did not get the focus");
                       // Typed slashes would make the dialog select folders on the
                       // way, so the name goes in the folder it opens in.
                       dialog->setDirectory(QFileInfo(path).absolutePath());
                       // What the dialog had selected where it opened would be
                       // taken along with the name.
                       for (auto* view : dialog->findChildren<QAbstractItemView*>())
                           view->clearSelection();
                       name->clear();
                       typeText(name, QFileInfo(path).fileName());
                       // Clicked once this handler is done: the dialog may ask
                       // whether to replace the file, and that question is
                       // answered by this handler too.
                       auto* buttons = dialog->findChild<QDialogButtonBox*>();
                       for (QAbstractButton* button : buttons->buttons())
                           if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                               QTimer::singleShot(0, button, [button] {
                                   QTest::mouseClick(button, Qt::LeftButton);
                               });
                       return true;
                   });
    if (!typed)
        log.texts.prepend(QStringLiteral("(no file dialog)"));
    log.texts = replaced + log.texts;
    return log;
}

std::vector<TariffList::Entry> ComparisonTestCase::listTexts() const {
    std::vector<TariffList::Entry> texts;
    TariffList* list = m_window->tariffList();
    for (int row = 0; row < list->count(); ++row)
        texts.push_back({list->item(row)->text(), std::nullopt});
    return texts;
}

QString ComparisonTestCase::shownNotice() {
    const auto* bar = window().findChild<MessageBar*>(QStringLiteral("MessageBar"));
    return bar != nullptr && bar->isVisible() ? bar->text() : QString();
}

QMenu* ComparisonTestCase::recentMenu() {
    QMenu* file = window().menuBar()->actions()[0]->menu();
    for (QAction* action : file->actions())
        if (action->menu() != nullptr)
            return action->menu();
    return nullptr;
}

void ComparisonTestCase::closeCallLog() {
    QMenuBar* bar = window().menuBar();
    QMenu* file = bar->actions()[0]->menu();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[0]).center());
    QTRY_VERIFY(file->isVisible());
    typeText(file, QStringLiteral("з"));
    QTRY_VERIFY(!file->isVisible());
}

ModalLog ComparisonTestCase::chooseCallZone(const QString& name) {
    QMenuBar* bar = window().menuBar();
    QAction* viewItem = nullptr;
    for (QAction* item : bar->actions())
        if (item->text() == QStringLiteral("&Вид"))
            viewItem = item;
    if (viewItem == nullptr)
        return ModalLog{{}, {QStringLiteral("(no menu «Вид»)")}};
    QMenu* view = viewItem->menu();
    bool typed = false;
    QStringList stayed;
    ModalLog log = whileModal(
        [&] {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(viewItem).center());
            QTRY_VERIFY(view->isVisible());
            typeText(view, QStringLiteral("ч"));
            QTRY_VERIFY(typed);
        },
        [&](QWidget* modal) {
            auto* dialog = qobject_cast<ZoneDialog*>(modal);
            if (dialog == nullptr)
                return false;
            if (typed) { // it stayed open: what it says, and cancelled
                stayed << dialog->message()->text();
                dialog->reject();
                return true;
            }
            QLineEdit* edit = dialog->edit();
            edit->selectAll();
            typeText(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
            typed = true;
            return true;
        });
    if (!typed)
        log.texts.prepend(QStringLiteral("(no zone dialog)"));
    log.texts = stayed + log.texts;
    return log;
}

std::optional<QByteArray> ComparisonTestCase::programOutput(const QString& program,
                                                            const QStringList& arguments) {
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(folder().path()));
    run.setProcessEnvironment(environment);
    run.start(program, arguments);
    if (!run.waitForFinished(60000)) {
        run.kill();
        run.waitForFinished();
        return std::nullopt;
    }
    return run.readAllStandardOutput();
}

bool ComparisonTestCase::dropFiles(const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    const QPoint at = window().rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window(), &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window(), &drop);
    return true;
}

} // namespace tariff
