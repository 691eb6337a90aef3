#include "app/compare/message_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace tariff {

MessageBar::MessageBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("MessageBar"));
    setAccessibleName(QStringLiteral("Сообщение"));
    setFrameShape(QFrame::StyledPanel);
    // The tooltip's colours: a note beside the work, not a warning.
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    auto* icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("MessageText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_text, 1);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("CloseMessage"));
    m_close->setText(QStringLiteral("×")); // where the style has no icon
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    m_close->setAutoRaise(true);
    m_close->setToolTip(QStringLiteral("Закрыть"));
    m_close->setAccessibleName(QStringLiteral("Закрыть сообщение"));
    layout->addWidget(m_close, 0, Qt::AlignTop);
    connect(m_close, &QToolButton::clicked, this, &MessageBar::closeMessage);
    hide();
}

void MessageBar::showMessage(const QString& text) {
    m_text->setText(text);
    show();
}

void MessageBar::closeMessage() {
    hide();
    m_text->clear();
}

QString MessageBar::text() const {
    return isHidden() ? QString() : m_text->text();
}

} // namespace tariff
