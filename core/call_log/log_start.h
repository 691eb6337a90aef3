#pragma once

#include "core/call_log/byte_source.h"
#include "core/call_log/decoded_bytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tariff {

enum class LogFormat { Xml, Json, Csv };

// The start of a call log, read to tell what it is: its encoding (UTF-16
// by its byte-order mark, or an XML log's declared code page), then its
// format from the first byte past a byte-order mark and blank space: "<"
// XML, "[" or "{" JSON, anything else CSV, and whether it is the backup
// app's SMS backup. Only a bounded prefix past the blank space is held,
// however much of it there is. Throws CallLogError for an empty file and for
// one that is plainly something else (PDF, ZIP or Excel, gzip, HTML), and
// for an XML file in a code page the C library does not know.
class LogStart {
public:
    // At most this much is read past the blank space to tell the format.
    static constexpr std::size_t kPrefix = 4096;

    explicit LogStart(ByteSource& source);

    LogFormat format() const { return m_format; }
    // The line of an SMS backup's root (<smses>), when the file is one.
    std::optional<std::uint64_t> smsBackupLine() const { return m_smsBackupLine; }
    // The log's text from its first byte, UTF-8 wherever it was UTF-16 or
    // another code page, without a byte-order mark; the blank space before
    // the first other byte is given back as its line breaks alone.
    ByteSource& text() { return *m_text; }

private:
    void readPastBlanks(ByteSource& text);
    void checkXmlStart();

    LogFormat m_format = LogFormat::Csv;
    bool m_utf16 = false;
    bool m_utf8Mark = false;
    std::uint64_t m_lineBreaks = 0;
    std::optional<std::uint64_t> m_smsBackupLine;
    std::string m_prefix;
    std::optional<PeekedBytes> m_raw;
    std::optional<DecodedBytes> m_decoded;
    std::optional<ReplayedBytes> m_replayed;
    std::optional<DecodedBytes> m_converted;
    ByteSource* m_text = nullptr;
};

} // namespace tariff
