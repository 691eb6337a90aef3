#pragma once

#include <QFileDialog>
#include <QString>

namespace tariff {

// The Save command's dialog: one file type, no overwrite question, no
// extension added. It opens centred horizontally on the screen with its top
// at one third of the height it leaves free, and its name field starts with
// the last confirmed name as a full path.
class SaveDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit SaveDialog(QWidget* parent);

    // Asks for the name through FileDialog, which shows this dialog unless a
    // test has set the answer. On confirmation returns true and sets
    // fileName to the chosen full path; otherwise fileName keeps its value.
    bool ask(QString& fileName);

    // Shows the dialog modally, starting from fileName when it is not empty;
    // the chosen full path, or "" when cancelled.
    QString execute(const QString& fileName);

    void setVisible(bool visible) override;

private:
    void startFrom(const QString& fileName);
    void placeOnScreen();
};

} // namespace tariff
