#include "core/call_log/call_log.h"

#include "core/call_log/byte_source.h"
#include "core/call_log/call_log_builder.h"
#include "core/call_log/call_log_csv.h"
#include "core/call_log/call_log_json.h"
#include "core/call_log/call_log_texts.h"
#include "core/call_log/call_log_xml.h"
#include "core/call_log/csv_columns.h"
#include "core/call_log/log_start.h"
#include "core/files/file_error.h"
#include "core/files/readable_file.h"

namespace tariff {

namespace {

// A source that tells CallLogOptions::progress how far it is.
class WatchedBytes : public ByteSource {
public:
    WatchedBytes(ByteSource& source, const std::function<bool(std::uint64_t)>& progress)
        : m_source(source), m_progress(progress) {}

    std::string_view next() override {
        const std::string_view block = m_source.next();
        m_read += block.size();
        if (!m_progress(m_read))
            throw CallLogStopped();
        return block;
    }

private:
    ByteSource& m_source;
    const std::function<bool(std::uint64_t)>& m_progress;
    std::uint64_t m_read = 0;
};

CallLog readCallLog(ByteSource& source, const CallLogOptions& options) {
    const CsvColumnChoice choice = csvColumnChoice(options.columns);
    LogStart start(source);
    if (const auto line = start.smsBackupLine())
        throw CallLogError(call_log_text::atLine(*line, call_log_text::kSmsBackup), *line);
    ByteSource& bytes = start.text();
    CallLogBuilder builder(options);
    std::uint64_t lastLine = 1;
    switch (start.format()) {
    case LogFormat::Xml:
        lastLine = readXmlCallLog(bytes, builder);
        break;
    case LogFormat::Json:
        lastLine = readJsonCallLog(bytes, builder);
        break;
    case LogFormat::Csv:
        lastLine = readCsvCallLog(bytes, choice, options.dateOrder, builder);
        break;
    }
    return builder.finish(lastLine);
}

} // namespace

CallLog readCallLog(const std::string& path, const CallLogOptions& options) {
    ReadableFile file(path);
    if (file.error() != 0)
        throw FileError(FileError::codeForReading(file.error()));
    FileBytes bytes(file);
    if (!options.progress)
        return readCallLog(bytes, options);
    WatchedBytes watched(bytes, options.progress);
    return readCallLog(watched, options);
}

CallLog readCallLogBytes(std::string_view bytes, const CallLogOptions& options,
                         std::size_t blockSize) {
    MemoryBytes source(bytes, blockSize);
    return readCallLog(source, options);
}

} // namespace tariff
