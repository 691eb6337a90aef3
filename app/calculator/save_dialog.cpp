#include "app/calculator/save_dialog.h"

#include "gui/file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>

namespace tariff {

namespace {

const QString kObjectName = QStringLiteral("SaveDialog1");
const QString kFilter = QStringLiteral("Текстовые файлы (*.TXT)");
// The name field of Qt's own dialog.
const QString kNameFieldName = QStringLiteral("fileNameEdit");

} // namespace

SaveDialog::SaveDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(kObjectName);
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(kFilter);
}

bool SaveDialog::ask(QString& fileName) {
    // The dialog's title is Qt's own.
    const QString chosen = FileDialog::instance().ask(
        {FileDialog::Kind::save, QString(), fileName, kFilter}, [&] { return execute(fileName); });
    if (chosen.isEmpty())
        return false;
    fileName = chosen;
    return true;
}

QString SaveDialog::execute(const QString& fileName) {
    if (!fileName.isEmpty())
        startFrom(fileName);
    if (exec() != QDialog::Accepted)
        return QString();
    return selectedFiles().value(0);
}

void SaveDialog::startFrom(const QString& fileName) {
    auto* nameField = findChild<QLineEdit*>(kNameFieldName);
    if (nameField == nullptr) {
        selectFile(fileName);
        return;
    }
    // selectFile() would write the name relative to the folder it could
    // open, a wrong path when the folder no longer exists, and would select
    // the old file in the list, which then outweighs a name the user types.
    const QFileInfo file(fileName);
    if (file.absoluteDir().exists())
        setDirectory(file.absolutePath());
    nameField->setText(fileName);
}

void SaveDialog::setVisible(bool visible) {
    // Placed before the first showing, so the dialog never appears elsewhere
    // first; a position of our own also stops QDialog centring it on its parent.
    if (visible && !isVisible())
        placeOnScreen();
    QFileDialog::setVisible(visible);
}

void SaveDialog::placeOnScreen() {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : this->screen();
    if (screen == nullptr)
        return;
    ensurePolished();
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    // The frame is not known before the window system has shown the dialog;
    // the owner's frame stands in for it.
    QSize frame = size();
    if (owner != nullptr)
        frame += owner->frameGeometry().size() - owner->size();
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - frame.width()) / 2,
         area.y() + (area.height() - frame.height()) / 3);
}

} // namespace tariff
