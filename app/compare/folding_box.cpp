#include "app/compare/folding_box.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace tariff {

namespace {

// A tool button takes Space as every button does; Enter too, as the title
// of a box a user opens is expected to.
class FoldTitle : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            click();
            return;
        }
        QToolButton::keyPressEvent(event);
    }
};

} // namespace

FoldingBox::FoldingBox(const QString& caption, QWidget* parent)
    : QGroupBox(parent), m_caption(caption) {
    auto* layout = new QVBoxLayout(this);
    m_title = new FoldTitle(this);
    m_title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_title->setAutoRaise(true);
    // Checked while open, so a screen reader tells the state.
    m_title->setCheckable(true);
    m_title->setChecked(true);
    m_title->setFocusPolicy(Qt::StrongFocus);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_title, 0, Qt::AlignLeft);
    m_body = new QWidget(this);
    layout->addWidget(m_body);
    connect(m_title, &QToolButton::toggled, this, [this] { showTitle(); });
    connect(m_title, &QToolButton::clicked, this, [this](bool open) { emit foldedByUser(!open); });
    showTitle();
}

bool FoldingBox::folded() const {
    return !m_title->isChecked();
}

void FoldingBox::setFolded(bool folded) {
    m_title->setChecked(!folded);
}

void FoldingBox::setSetCount(int count) {
    if (count == m_setCount)
        return;
    m_setCount = count;
    showTitle();
}

void FoldingBox::showTitle() {
    const bool open = m_title->isChecked();
    m_body->setVisible(open);
    m_title->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    QString text = m_caption;
    if (!open)
        text += m_setCount > 0 ? QStringLiteral(" — свёрнуто, задано значений: %1").arg(m_setCount)
                               : QStringLiteral(" — свёрнуто");
    m_title->setText(text);
    m_title->setAccessibleName(text);
}

} // namespace tariff
