#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace tariff {

// Bands of text and pictures down a paged device's pages, each band on the
// next page when it does not fit on this one (a band as high as a page or
// higher starts a page and is cut there).
class PageFlow {
public:
    PageFlow(QPagedPaintDevice& device, QPainter& painter);

    QPagedPaintDevice& device() const { return m_device; }
    QPainter& painter() const { return m_painter; }
    double width() const { return m_width; }
    double pageHeight() const { return m_height; }

    // Whether a band of height fits below what this page holds.
    bool fits(double height) const { return m_top + height <= m_height; }
    void newPage();
    // The band of height below what the page holds, on a new page when it
    // does not fit.
    QRectF take(double height);
    // Space before the next band, nothing at the top of a page.
    void skip(double height);

    // A paragraph wrapped to the page's width, line by line, so that a long
    // one goes on to the next page; an empty one is an empty line.
    void addParagraph(const QString& text, const QFont& font);
    // A line as it is: never wrapped, so its characters keep their columns.
    void addLine(const QString& text, const QFont& font);

private:
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    double m_width;
    double m_height;
    double m_top = 0;
};

} // namespace tariff
