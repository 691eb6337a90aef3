/*
 * Renders a chart widget into an in-memory PNG or SVG and only then writes the finished bytes to
 * disk. Both formats end in exportBytes, which replaces the target in one step and throws when
 * that fails, so a half-made picture does not reach the file.
 */
#include "compare_window/chart_export.h"

#include "files/file_replace.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

namespace tariff {

void exportBytes(const QString& path, const QByteArray& bytes) {
    const std::string file = QFile::encodeName(path).toStdString();
    if (!replaceFileContents(
            file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        throwUnableToWrite(file);
}

void exportPng(QWidget& chart, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    chart.grab().save(&buffer, "PNG");
    exportBytes(path, bytes);
}

void exportSvg(QWidget& chart, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(chart.size());
    generator.setViewBox(chart.rect());
    generator.setTitle(QStringLiteral("Сравнение тарифов"));
    QPainter painter(&generator);
    chart.render(&painter);
    // The generator completes the SVG document when painting ends, so this must come before the
    // bytes are used.
    painter.end();
    exportBytes(path, bytes);
}

} // namespace tariff
