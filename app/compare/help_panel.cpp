#include "app/compare/help_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBrowser>

namespace tariff {

HelpPanel::HelpPanel(QWidget* parent) : QDockWidget(QStringLiteral("Справка"), parent) {
    setObjectName(QStringLiteral("HelpPanel"));
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("HelpText"));
    m_text->setOpenLinks(false);
    m_text->setAccessibleName(QStringLiteral("Справка"));
    // Lists indented by little more than their bullet: the panel is narrow.
    m_text->document()->setIndentWidth(fontMetrics().averageCharWidth() * 2);
    setWidget(m_text);
}

QSize HelpPanel::sizeHint() const {
    // About 50 characters a line: room to read without hiding the chart.
    return {fontMetrics().averageCharWidth() * 50, QDockWidget::sizeHint().height()};
}

void HelpPanel::showHelp(const QString& html) {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && !isAncestorOf(focus))
        m_returnFocus = focus;
    m_text->setHtml(html);
    show();
    raise();
    m_text->setFocus(Qt::ShortcutFocusReason);
}

void HelpPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDockWidget::keyPressEvent(event);
}

void HelpPanel::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    if (m_returnFocus != nullptr && m_returnFocus->isVisible())
        m_returnFocus->setFocus(Qt::OtherFocusReason);
}

} // namespace tariff
