#pragma once

#include <functional>
#include <string>
#include <string_view>

struct zip;

namespace tariff {

// The ZIP archive an XLSX file is (libzip), its parts read a block at a
// time. Throws BillError (kBrokenXlsx) when it is no archive or a part's
// bytes are damaged.
class XlsxArchive {
public:
    explicit XlsxArchive(const std::string& path);
    // Bytes in memory that outlive the archive (the fuzz targets).
    static XlsxArchive fromBytes(std::string_view bytes);
    ~XlsxArchive();
    XlsxArchive(XlsxArchive&& other) noexcept : m_zip(other.m_zip) { other.m_zip = nullptr; }
    XlsxArchive(const XlsxArchive&) = delete;
    XlsxArchive& operator=(const XlsxArchive&) = delete;
    XlsxArchive& operator=(XlsxArchive&&) = delete;

    // A part's name is compared without regard to case, as OOXML's are.
    bool has(const std::string& name) const;
    // Gives the part's bytes to block, in blocks; false when there is none.
    bool read(const std::string& name, const std::function<void(std::string_view)>& block) const;

private:
    explicit XlsxArchive(zip* archive) : m_zip(archive) {}
    zip* m_zip;
};

} // namespace tariff
