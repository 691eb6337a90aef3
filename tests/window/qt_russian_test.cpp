#include "gui/qt_russian.h"
#include "tests/support/temp_folder.h"
#include "tests/window/widgets_test_support.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTranslator>

#include <filesystem>
#include <memory>

namespace tariff {

namespace {

// The texts Qt itself puts in the windows: a question's standard buttons
// (the comparison window asks so before discarding changes), the file
// dialog's labels and buttons, a text field's context menu.
struct QtTexts {
    QStringList question;
    QStringList fileDialog;
    QStringList contextMenu;
};

QString withoutMnemonic(QString text) {
    return text.remove(QLatin1Char('&'));
}

QStringList questionButtons() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Сравнение тарифов"),
                    QStringLiteral("Сохранить изменения?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box))
        return {QStringLiteral("(the box was not shown)")};
    QStringList texts;
    for (QMessageBox::StandardButton button :
         {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
        texts << withoutMnemonic(box.button(button)->text());
    return texts;
}

QStringList fileDialogTexts(const QString& folder) {
    QFileDialog dialog(nullptr, QString(), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return {QStringLiteral("(the dialog was not shown)")};
    QStringList texts;
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        const auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
        texts << (label != nullptr ? withoutMnemonic(label->text()) : QStringLiteral("(none)"));
    }
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
        texts << withoutMnemonic(button->text());
    dialog.reject();
    return texts;
}

QStringList contextMenuTexts() {
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << withoutMnemonic(action->text().section(QLatin1Char('\t'), 0, 0));
    return texts;
}

qsizetype translatorCount() {
    return QCoreApplication::instance()->findChildren<QTranslator*>().size();
}

} // namespace

class QtRussianTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void withoutTheTranslationNothingChanges_data();
    void withoutTheTranslationNothingChanges();
    void qtsOwnTextsAreRussian();

private:
    QtTexts shownTexts() const {
        const QString folder = QString::fromStdString(m_folder->path().string());
        return {questionButtons(), fileDialogTexts(folder), contextMenuTexts()};
    }

    std::unique_ptr<test::TempFolder> m_folder;
};

void QtRussianTest::initTestCase() {
    m_folder = std::make_unique<test::TempFolder>();
    // The file dialog keeps its state in QtProject.conf: here, not at home.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(m_folder->path().string()));
}

void QtRussianTest::cleanup() {
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void QtRussianTest::cleanupTestCase() {
    m_folder.reset();
}

void QtRussianTest::withoutTheTranslationNothingChanges_data() {
    QTest::addColumn<QString>("folder");
    // File names and their contents, made in a fresh folder.
    QTest::addColumn<QStringList>("files");
    QTest::newRow("empty folder") << "empty" << QStringList{};
    QTest::newRow("no such folder") << "missing" << QStringList{};
    // QTranslator::load() alone would fall back to "qtbase.qm".
    QTest::newRow("other languages only")
        << "others" << QStringList{"qtbase_de.qm", "not a catalogue", "qtbase.qm", "neither"};
    QTest::newRow("damaged file") << "damaged" << QStringList{"qtbase_ru.qm", "not a catalogue"};
    QTest::newRow("empty file") << "emptied" << QStringList{"qtbase_ru.qm", ""};
}

// A machine without qt6-translations-l10n: the helper says so and Qt's texts
// stay as they were.
void QtRussianTest::withoutTheTranslationNothingChanges() {
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    const std::filesystem::path where = m_folder->path() / folder.toStdString();
    if (folder != QLatin1String("missing"))
        std::filesystem::create_directory(where);
    for (qsizetype i = 0; i + 1 < files.size(); i += 2)
        test::writeBytes(where / files[i].toStdString(), files[i + 1].toStdString());
    const QtTexts before = shownTexts();

    QVERIFY(!installQtRussian(*QCoreApplication::instance(), QString::fromStdString(where)));

    QCOMPARE(translatorCount(), 0);
    const QtTexts after = shownTexts();
    QCOMPARE(after.question, before.question);
    QCOMPARE(after.fileDialog, before.fileDialog);
    QCOMPARE(after.contextMenu, before.contextMenu);
}

// Debian's qt6-translations-l10n (scripts/install-deps installs it) where
// Qt keeps its translations.
void QtRussianTest::qtsOwnTextsAreRussian() {
    if (!QFileInfo::exists(QDir(qtTranslationsFolder()).filePath(QStringLiteral("qtbase_ru.qm"))))
        QSKIP("Qt's Russian translation (qt6-translations-l10n) is not installed");
    QVERIFY(installQtRussian(*QCoreApplication::instance()));
    QCOMPARE(translatorCount(), 1);

    const QtTexts texts = shownTexts();
    QCOMPARE(texts.question, (QStringList{"Сохранить", "Отклонить", "Отмена"}));
    QCOMPARE(texts.fileDialog,
             (QStringList{"Перейти к:", "Имя файла:", "Типы файлов:", "Сохранить", "Отмена"}));
    QCOMPARE(texts.contextMenu, (QStringList{"Отменить действие", "Повторить действие", "Вырезать",
                                             "Копировать", "Вставить", "Удалить", "Выделить всё"}));

    // The calculator's completion message and error boxes keep their "OK".
    QMessageBox message(QMessageBox::Information, QStringLiteral("Information"),
                        QStringLiteral("Записан файл /tmp/r.txt"), QMessageBox::Ok);
    message.show();
    QVERIFY(QTest::qWaitForWindowExposed(&message));
    QCOMPARE(withoutMnemonic(message.button(QMessageBox::Ok)->text()), QStringLiteral("OK"));
}

} // namespace tariff

TARIFF_WIDGETS_TEST_MAIN(tariff::QtRussianTest)

#include "qt_russian_test.moc"
