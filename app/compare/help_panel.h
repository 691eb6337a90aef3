#pragma once

#include <QDockWidget>
#include <QPointer>

class QTextBrowser;

namespace tariff {

// «Справка»: the window's help beside the chart, read while working; Esc or
// its close box puts it away and gives the focus back.
class HelpPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit HelpPanel(QWidget* parent = nullptr);

    // Shows the help (HTML) and takes the focus, so the keys scroll it.
    void showHelp(const QString& html);

    QTextBrowser* text() const { return m_text; }

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTextBrowser* m_text = nullptr;
    QPointer<QWidget> m_returnFocus; // where the focus was before the help took it
};

} // namespace tariff
