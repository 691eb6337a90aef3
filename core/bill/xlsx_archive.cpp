#include "core/bill/xlsx_archive.h"

#include "core/bill/bill_reading.h"
#include "core/bill/bill_texts.h"

#include <zip.h>

#include <memory>

namespace tariff {

namespace {

[[noreturn]] void broken() {
    throw BillError(bill_text::at(0, 1, bill_text::kBrokenXlsx));
}

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

XlsxArchive::XlsxArchive(const std::string& path) {
    int error = 0;
    m_zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (m_zip == nullptr)
        broken();
}

XlsxArchive XlsxArchive::fromBytes(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_error_fini(&error);
    if (source == nullptr)
        broken();
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        zip_source_free(source);
        broken();
    }
    return XlsxArchive(archive);
}

XlsxArchive::~XlsxArchive() {
    if (m_zip != nullptr)
        zip_discard(m_zip); // read only: nothing to write back
}

bool XlsxArchive::has(const std::string& name) const {
    return zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE) >= 0;
}

bool XlsxArchive::read(const std::string& name,
                       const std::function<void(std::string_view)>& block) const {
    const zip_int64_t index = zip_name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        return false;
    const std::unique_ptr<zip_file_t, FileCloser> file(
        zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0));
    if (!file)
        broken();
    std::string buffer(65536, '\0');
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
        if (got < 0)
            broken();
        if (got == 0)
            return true;
        block(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
}

} // namespace tariff
