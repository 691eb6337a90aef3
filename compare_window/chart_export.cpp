#include "compare_window/chart_export.h"

#include "calc/error.h"
#include "settings/file_replace.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

namespace tariff {

void exportBytes(const QString& path, const QByteArray& bytes) {
    if (!replaceFileContents(
            QFile::encodeName(path).toStdString(),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        throw Error("Unable to write to " + QFileInfo(path).fileName().toStdString());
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
    painter.end();
    exportBytes(path, bytes);
}

} // namespace tariff
