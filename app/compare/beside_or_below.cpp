#include "app/compare/beside_or_below.h"

#include <QBoxLayout>
#include <QResizeEvent>

#include <algorithm>

namespace tariff {

BesideOrBelow::BesideOrBelow(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), m_first(first), m_second(second),
      m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The least size is this widget's own, not the row's.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_layout->addWidget(first, 0, Qt::AlignLeft);
    m_layout->addWidget(second, 0, Qt::AlignLeft);
    m_layout->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

bool BesideOrBelow::beside() const {
    return m_layout->direction() == QBoxLayout::LeftToRight;
}

void BesideOrBelow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

QSize BesideOrBelow::minimumSizeHint() const {
    return {std::max(m_first->minimumSizeHint().width(), m_second->minimumSizeHint().width()),
            m_layout->minimumSize().height()};
}

// By the groups' own widths only, so the choice never swings with the height
// it makes.
void BesideOrBelow::arrange(int width) {
    const int both =
        m_first->sizeHint().width() + m_layout->spacing() * 2 + m_second->sizeHint().width();
    const QBoxLayout::Direction direction =
        width >= both ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (direction == m_layout->direction())
        return;
    m_layout->setDirection(direction);
    updateGeometry();
}

} // namespace tariff
