#include "gui/result_grid.h"

#include "core/results/tab_separated.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace tariff {

namespace {

constexpr int kColumnPitch = ResultGrid::kColumnWidth + ResultGrid::kLineWidth;
constexpr int kRowPitch = ResultGrid::kRowHeight + ResultGrid::kLineWidth;
constexpr int kTextIndent = 2;

// Cells of `pitch` pixels after one fixed cell that fit whole in `extent`:
// a cell is whole when its own pixels show; its grid line may be cut off.
int wholeCells(int extent, int pitch) {
    return std::max(0, (extent + ResultGrid::kLineWidth - pitch) / pitch);
}

} // namespace

ResultGrid::ResultGrid(const ResultTable& table, QWidget* parent)
    : QAbstractScrollArea(parent), m_table(table) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    updateScrollBars();
}

void ResultGrid::refresh() {
    viewport()->update();
}

void ResultGrid::setCurrentCell(int column, int row) {
    const QPoint cell(std::clamp(column, 1, lastColumn()), std::clamp(row, 1, lastRow()));
    if (cell != m_current) {
        m_current = cell;
        viewport()->update();
    }
    scrollToShow(cell);
}

int ResultGrid::visibleRowCount() const {
    return std::max(1, wholeCells(viewport()->height(), kRowPitch));
}

int ResultGrid::visibleColumnCount() const {
    return std::max(1, wholeCells(viewport()->width(), kColumnPitch));
}

int ResultGrid::topRow() const {
    return 1 + verticalScrollBar()->value();
}

int ResultGrid::leftColumn() const {
    return 1 + horizontalScrollBar()->value();
}

QSize ResultGrid::sizeHint() const {
    return {257, 377};
}

bool ResultGrid::event(QEvent* event) {
    // Tab moves between cells instead of between controls; Ctrl+Tab, as in
    // every Qt widget that takes Tab, moves between controls, so the
    // keyboard can leave the grid.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & Qt::AltModifier)) {
            const bool back =
                key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            if (key->modifiers() & Qt::ControlModifier)
                focusNextPrevChild(!back);
            else
                stepByTab(!back);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void ResultGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(font());
    // The whole rows and columns, one partly shown after them, the headings.
    const int bottom = std::min(lastRow(), topRow() + visibleRowCount());
    const int right = std::min(lastColumn(), leftColumn() + visibleColumnCount());
    for (int row = 0; row <= bottom; row = row == 0 ? topRow() : row + 1) {
        for (int column = 0; column <= right; column = column == 0 ? leftColumn() : column + 1)
            paintCell(painter, column, row);
    }
}

void ResultGrid::paintCell(QPainter& painter, int column, int row) const {
    const QRect cell = cellRect(column, row);
    const bool fixed = column == 0 || row == 0;
    const bool current = QPoint(column, row) == m_current;
    const bool selected = current && !hasFocus();

    QColor background = palette().color(fixed ? QPalette::Button : QPalette::Base);
    QColor foreground = palette().color(fixed ? QPalette::ButtonText : QPalette::Text);
    if (selected) {
        background = palette().color(QPalette::Highlight);
        foreground = palette().color(QPalette::HighlightedText);
    }
    painter.fillRect(cell, background);

    const QColor line = palette().color(QPalette::Mid);
    painter.fillRect(QRect(cell.right() + 1, cell.top(), kLineWidth, kRowPitch), line);
    painter.fillRect(QRect(cell.left(), cell.bottom() + 1, kColumnPitch, kLineWidth), line);

    painter.save();
    painter.setClipRect(cell);
    painter.setPen(foreground);
    painter.drawText(cell.adjusted(kTextIndent, kTextIndent, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(m_table.cell(column, row)));
    if (current && hasFocus()) {
        // The dotted frame of a focused cell: one pixel on, one off.
        QPen pen(foreground, 1);
        pen.setDashPattern({1.0, 1.0});
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void ResultGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ResultGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copyTable();
        event->accept();
        return;
    }
    const bool control = event->modifiers() & Qt::ControlModifier;
    const QPoint at = m_current;
    switch (event->key()) {
    case Qt::Key_Up:
        setCurrentCell(at.x(), at.y() - 1);
        break;
    case Qt::Key_Down:
        setCurrentCell(at.x(), at.y() + 1);
        break;
    case Qt::Key_Left:
        setCurrentCell(at.x() - 1, at.y());
        break;
    case Qt::Key_Right:
        setCurrentCell(at.x() + 1, at.y());
        break;
    case Qt::Key_PageUp:
        pageBy(-(visibleRowCount() - 1));
        break;
    case Qt::Key_PageDown:
        pageBy(visibleRowCount() - 1);
        break;
    case Qt::Key_Home:
        setCurrentCell(1, control ? 1 : at.y());
        break;
    case Qt::Key_End:
        setCurrentCell(lastColumn(), control ? lastRow() : at.y());
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ResultGrid::copyTable() const {
    QGuiApplication::clipboard()->setText(QString::fromStdString(tabSeparatedText(m_table)));
}

void ResultGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        moveToCellAt(event->position().toPoint());
}

void ResultGrid::mouseMoveEvent(QMouseEvent* event) {
    // A move names no button of its own: the held ones are in buttons().
    if (event->buttons() & Qt::LeftButton)
        moveToCellAt(event->position().toPoint());
}

void ResultGrid::moveToCellAt(QPoint position) {
    const QPoint cell = cellAt(position);
    if (cell.x() >= 1 && cell.y() >= 1)
        setCurrentCell(cell.x(), cell.y());
}

void ResultGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void ResultGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void ResultGrid::updateScrollBars() {
    const int dataRows = lastRow();
    const int rows = visibleRowCount();
    verticalScrollBar()->setRange(0, std::max(0, dataRows - rows));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setSingleStep(1);

    const int dataColumns = lastColumn();
    const int columns = visibleColumnCount();
    horizontalScrollBar()->setRange(0, std::max(0, dataColumns - columns));
    horizontalScrollBar()->setPageStep(columns);
    horizontalScrollBar()->setSingleStep(1);
}

void ResultGrid::scrollToShow(QPoint cell) {
    const int rows = visibleRowCount();
    if (cell.y() < topRow())
        verticalScrollBar()->setValue(cell.y() - 1);
    else if (cell.y() >= topRow() + rows)
        verticalScrollBar()->setValue(cell.y() - rows);

    const int columns = visibleColumnCount();
    if (cell.x() < leftColumn())
        horizontalScrollBar()->setValue(cell.x() - 1);
    else if (cell.x() >= leftColumn() + columns)
        horizontalScrollBar()->setValue(cell.x() - columns);
}

void ResultGrid::pageBy(int rows) {
    // The page and the current cell move together, as far as each can.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + rows);
    setCurrentCell(m_current.x(), m_current.y() + rows);
}

void ResultGrid::stepByTab(bool forward) {
    int column = m_current.x() + (forward ? 1 : -1);
    int row = m_current.y();
    if (column > lastColumn()) {
        column = 1;
        row = row == lastRow() ? 1 : row + 1;
    } else if (column < 1) {
        column = lastColumn();
        row = row == 1 ? lastRow() : row - 1;
    }
    setCurrentCell(column, row);
}

QRect ResultGrid::cellRect(int column, int row) const {
    const int x = column == 0 ? 0 : (column - leftColumn() + 1) * kColumnPitch;
    const int y = row == 0 ? 0 : (row - topRow() + 1) * kRowPitch;
    return {x, y, kColumnWidth, kRowHeight};
}

QPoint ResultGrid::cellAt(QPoint position) const {
    if (position.x() < 0 || position.y() < 0)
        return {-1, -1};
    const int columnSlot = position.x() / kColumnPitch;
    const int rowSlot = position.y() / kRowPitch;
    const int column = columnSlot == 0 ? 0 : leftColumn() + columnSlot - 1;
    const int row = rowSlot == 0 ? 0 : topRow() + rowSlot - 1;
    if (column > lastColumn() || row > lastRow())
        return {-1, -1};
    return {column, row};
}

} // namespace tariff
