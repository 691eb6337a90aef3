#include "tests/support/qt_files.h"

#include "tests/support/temp_folder.h"

#include <QFile>

#include <stdexcept>
#include <string>

namespace tariff::test {

namespace {

std::string encoded(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

QByteArray readAll(const QString& path) {
    try {
        return QByteArray::fromStdString(readBytes(encoded(path)));
    } catch (const std::runtime_error&) {
        return QByteArrayLiteral("<missing>");
    }
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    try {
        writeBytes(encoded(path),
                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

} // namespace tariff::test
