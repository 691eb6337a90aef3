#pragma once

#include <QByteArray>
#include <QString>

namespace tariff::test {

// readBytes and writeBytes (temp_folder.h) for the GUI tests' paths: a file
// that cannot be read reads as "<missing>", so a comparison says so.
QByteArray readAll(const QString& path);
// false when the file cannot be written.
bool writeAll(const QString& path, const QByteArray& bytes);

} // namespace tariff::test
