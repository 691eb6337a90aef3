#pragma once

#include "core/results/result_table.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPoint>
#include <QRect>

namespace tariff {

// The result table on screen: a read-only string grid whose row 0 and
// column 0 are fixed headings. It scrolls by whole rows and columns and has
// one current cell, which the keys and the mouse move among the data cells.
// Tab and Shift+Tab move between cells; Ctrl+Tab and Ctrl+Shift+Tab leave
// the grid to the next and the previous control. Ctrl+C copies the whole
// table, as there is no range of cells to select.
class ResultGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kColumnWidth = 78;
    static constexpr int kRowHeight = 19;
    static constexpr int kLineWidth = 1;

    explicit ResultGrid(const ResultTable& table, QWidget* parent = nullptr);

    // Repaints after the table's texts changed.
    void refresh();

    // (column, row) of the current cell; (1, 1) at start.
    QPoint currentCell() const { return m_current; }
    // Moves to the nearest data cell and scrolls it into view.
    void setCurrentCell(int column, int row);

    // Data rows and columns shown whole at the present size.
    int visibleRowCount() const;
    int visibleColumnCount() const;
    int topRow() const;
    int leftColumn() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int lastColumn() const { return m_table.columnCount() - 1; }
    int lastRow() const { return m_table.rowCount() - 1; }
    void updateScrollBars();
    void scrollToShow(QPoint cell);
    void pageBy(int rows);
    void stepByTab(bool forward);
    void copyTable() const;
    QRect cellRect(int column, int row) const;
    QPoint cellAt(QPoint position) const;
    void moveToCellAt(QPoint position);
    void paintCell(QPainter& painter, int column, int row) const;

    const ResultTable& m_table;
    QPoint m_current{1, 1};
};

} // namespace tariff
