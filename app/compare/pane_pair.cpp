#include "app/compare/pane_pair.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>

#include <algorithm>

namespace tariff {

namespace {

// The least size a layout gives a widget: its own minimum where one is set.
QSize leastSize(const QWidget& widget) {
    const QSize hint = widget.minimumSizeHint().expandedTo(QSize(0, 0));
    return {widget.minimumWidth() > 0 ? widget.minimumWidth() : hint.width(),
            widget.minimumHeight() > 0 ? widget.minimumHeight() : hint.height()};
}

// The widgets inside part that Tab stops at, in the window's Tab order.
QWidgetList tabStops(const QWidget& part) {
    QWidgetList stops;
    QWidget* top = part.window();
    for (QWidget* widget = top->nextInFocusChain(); widget != top;
         widget = widget->nextInFocusChain())
        if (part.isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) != 0)
            stops << widget;
    return stops;
}

} // namespace

PanePair::PanePair(const QString& firstTitle, const QString& secondTitle, QWidget* parent)
    : QWidget(parent) {
    m_tabs = new QTabBar(this);
    m_tabs->addTab(firstTitle);
    m_tabs->addTab(secondTitle);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->hide();
    m_split = new QSplitter(Qt::Horizontal, this);
    m_split->setChildrenCollapsible(false);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int part) {
        arrange();
        emit chosen(part);
    });
}

void PanePair::setFirst(QWidget* first) {
    m_first = first;
    m_split->insertWidget(0, first);
    m_split->setStretchFactor(0, 3);
    arrange();
}

void PanePair::setSecond(QWidget* second) {
    m_second = second;
    m_split->addWidget(second);
    m_split->setStretchFactor(1, 1);
    // Made after the rest of the window, it would come last in the Tab
    // order: it comes right after the first part instead.
    const QWidgetList before = tabStops(*m_first);
    if (!before.isEmpty()) {
        QWidget* previous = before.back();
        for (QWidget* stop : tabStops(*second)) {
            setTabOrder(previous, stop);
            previous = stop;
        }
    }
    arrange();
}

void PanePair::setSecondShown(bool shown) {
    m_secondShown = shown;
    arrange();
}

int PanePair::current() const {
    return m_tabs->currentIndex();
}

void PanePair::setCurrent(int part) {
    const QSignalBlocker quiet(m_tabs);
    m_tabs->setCurrentIndex(part);
    arrange();
}

// Never more than the wider part needs: the other goes under its tab first.
QSize PanePair::minimumSizeHint() const {
    if (m_first == nullptr)
        return QWidget::minimumSizeHint();
    QSize least = leastSize(*m_first);
    if (hasBoth()) {
        least = least.expandedTo(leastSize(*m_second));
        least.rheight() += m_tabs->sizeHint().height();
    }
    return least;
}

QSize PanePair::sizeHint() const {
    return m_split->sizeHint();
}

// A part's least size changes with its contents (the table's columns): the
// parts are arranged again.
bool PanePair::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        arrange();
        updateGeometry();
    }
    return QWidget::event(event);
}

void PanePair::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void PanePair::arrange() {
    if (m_first == nullptr || m_arranging)
        return;
    m_arranging = true;
    const bool wasSideBySide = sideBySide();
    const bool wasOneAtATime = oneAtATime();
    if (hasBoth())
        m_sideBySide = width() >= leastSize(*m_first).width() + m_split->handleWidth() +
                                      leastSize(*m_second).width();
    const bool tabs = oneAtATime();
    m_tabs->setVisible(tabs);
    m_first->setVisible(!tabs || current() == 0);
    if (m_second != nullptr)
        m_second->setVisible(sideBySide() || (tabs && current() == 1));
    const int top = tabs ? m_tabs->sizeHint().height() : 0;
    if (tabs)
        m_tabs->setGeometry(0, 0, width(), top);
    m_split->setGeometry(0, top, width(), height() - top);
    m_arranging = false;
    if (wasSideBySide != sideBySide() || wasOneAtATime != oneAtATime())
        emit arranged();
}

} // namespace tariff
