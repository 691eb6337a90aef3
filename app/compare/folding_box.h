#pragma once

#include <QGroupBox>
#include <QString>

class QToolButton;

namespace tariff {

// A group box whose title is a button that folds its body away and brings
// it back: reachable by Tab, toggled by a click, Space or Enter on it.
// Folded while holding values the user set, its title says how many, so
// nothing is hidden silently.
class FoldingBox : public QGroupBox {
    Q_OBJECT

public:
    FoldingBox(const QString& caption, QWidget* parent);

    // Where the box's fields go.
    QWidget* body() const { return m_body; }
    QToolButton* titleButton() const { return m_title; }

    bool folded() const;
    // Folds or unfolds without telling foldedByUser.
    void setFolded(bool folded);
    // How many values the body holds that differ from their defaults.
    void setSetCount(int count);

signals:
    void foldedByUser(bool folded);

private:
    void showTitle();

    QString m_caption;
    QToolButton* m_title = nullptr;
    QWidget* m_body = nullptr;
    int m_setCount = 0;
};

} // namespace tariff
