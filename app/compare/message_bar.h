#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QToolButton;

namespace tariff {

// A notice that needs no decision (what the reader mended or guessed in a
// file), shown in a line of the window instead of a box that would stop
// everything until answered. It stays until its close button, the next
// command or the next notice.
class MessageBar : public QFrame {
    Q_OBJECT

public:
    explicit MessageBar(QWidget* parent = nullptr);

    // Shows text (plain, its lines kept), in place of any notice shown.
    void showMessage(const QString& text);
    void closeMessage();

    // The notice shown, "" for none.
    QString text() const;
    QToolButton* closeButton() const { return m_close; }

private:
    QLabel* m_text = nullptr;
    QToolButton* m_close = nullptr;
};

} // namespace tariff
