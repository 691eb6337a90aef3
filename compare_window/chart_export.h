#pragma once

#include <QString>

class QWidget;

namespace tariff {

// The chart as a picture; both throw Error "Unable to write to <file name>"
// when the file cannot be written, leaving any old file as it was.
void exportPng(QWidget& chart, const QString& path);
void exportSvg(QWidget& chart, const QString& path);

// Any bytes, replaced atomically with the same error.
void exportBytes(const QString& path, const QByteArray& bytes);

} // namespace tariff
