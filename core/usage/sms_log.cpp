#include "core/usage/sms_log.h"

#include "core/call_log/byte_source.h"
#include "core/call_log/call_log.h"
#include "core/call_log/call_log_texts.h"
#include "core/call_log/call_time.h"
#include "core/call_log/duplicate_calls.h"
#include "core/call_log/log_start.h"
#include "core/call_log/xml_elements.h"
#include "core/files/file_error.h"
#include "core/files/readable_file.h"
#include "core/plan/sms_parts.h"
#include "core/usage/local_calls.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

namespace tariff {

namespace {

constexpr std::string_view kNoSmsTime = "не прочитано время сообщения";
constexpr std::string_view kImpossibleSmsTime = "невозможная дата сообщения";
constexpr std::string_view kNoSmsType = "не прочитан тип сообщения";
constexpr std::string_view kNotSmsBackup = "это не резервная копия SMS";
constexpr std::string_view kNoMessages = "в резервной копии нет ни одного сообщения";
constexpr std::size_t kUnreadableNotes = 5;

// The type of an <sms> and the msg_box of an <mms> say the same: 1 the
// inbox, 2 sent; 3 and up are drafts, the outbox, failed and queued ones.
std::optional<int> boxNumber(std::string_view text) {
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int box = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        box = box * 10 + (c - '0');
    }
    return box;
}

std::int64_t wholeSeconds(std::int64_t millis) {
    return millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
}

class SmsReader : public XmlChildReader {
public:
    explicit SmsReader(XML_Parser parser) : XmlChildReader(parser, "smses") {}

    SmsLog& log() { return m_log; }
    bool readAny() const { return m_readable > 0; }

    void addUnreadable(std::uint64_t line, std::string_view why) {
        ++m_log.unreadable;
        if (m_log.unreadableNotes.size() < kUnreadableNotes)
            m_log.unreadableNotes.push_back(call_log_text::atLine(line, why));
    }

private:
    void child(const XML_Char* name, const XML_Char** attributes) override {
        const bool mms = std::strcmp(name, "mms") == 0;
        if (mms || std::strcmp(name, "sms") == 0)
            add(mms, attributes);
    }

    void add(bool mms, const XML_Char** attributes) {
        if (cutShort())
            return addUnreadable(line(), call_log_text::kTooLong);
        std::string_view date, box, address, body;
        for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
            const std::string_view key = a[0];
            if (key == "date")
                date = a[1];
            else if (key == (mms ? "msg_box" : "type"))
                box = a[1];
            else if (key == "address")
                address = a[1];
            else if (key == "body")
                body = a[1];
        }
        const std::uint64_t line = this->line();
        const auto start = callStartMillis(date, nullptr);
        if (!start)
            return addUnreadable(line, kNoSmsTime);
        // The bounds of a call's start hold for a message too.
        if (*start < kEarliestCallStartMillis || *start > kLatestCallStartMillis)
            return addUnreadable(line, kImpossibleSmsTime);
        const auto number = boxNumber(box);
        if (!number)
            return addUnreadable(line, kNoSmsType);
        ++m_readable;
        const bool sent = *number == 2;
        const std::uint64_t parts = sent && !mms ? smsParts(body) : 0;
        const auto key = static_cast<std::uint8_t>((mms ? 128 : 0) + std::min(*number, 127));
        const auto partsKey = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(parts, std::numeric_limits<std::uint32_t>::max()));
        if (m_duplicates.seenBefore(*start, key, partsKey, address))
            return void(++m_log.duplicates);
        if (*number != 1 && !sent)
            return void(++m_log.other);
        m_log.messages.push_back(Sms{wholeSeconds(*start), partsKey,
                                     sent ? SmsDirection::Sent : SmsDirection::Received, mms});
    }

    std::uint64_t m_readable = 0;
    DuplicateCalls m_duplicates;
    SmsLog m_log;
};

} // namespace

SmsCounts smsCounts(const std::vector<Sms>& messages) {
    SmsCounts counts;
    for (const Sms& sms : messages) {
        if (sms.mms)
            ++counts.mms;
        else if (sms.direction == SmsDirection::Sent)
            ++counts.sent, counts.parts += sms.parts;
        else
            ++counts.received;
    }
    return counts;
}

SmsCounts smsCounts(const std::vector<Sms>& messages, const CallZone& zone,
                    const CallPeriod& period) {
    std::vector<Sms> inPeriod;
    for (const Sms& sms : messages) {
        const std::int64_t day = localDay(sms.startSeconds, zone);
        if (day >= period.first && day <= period.last)
            inPeriod.push_back(sms);
    }
    return smsCounts(inPeriod);
}

SmsLog readSmsBackup(ByteSource& source) {
    // Decoded as a call log is: UTF-16, a declared code page.
    LogStart start(source);
    ExpatParser expat;
    SmsReader reader(expat.get());
    if (!reader.parse(start.text())) {
        const std::uint64_t line = reader.stoppedLine();
        if (reader.wrongRoot())
            throw CallLogError(call_log_text::atLine(line, kNotSmsBackup), line);
        if (!reader.readAny())
            throw CallLogError(call_log_text::atLine(line, call_log_text::kBrokenXml), line);
        reader.addUnreadable(line, call_log_text::kBrokenXml);
    }
    if (!reader.readAny() && reader.log().unreadable == 0)
        throw CallLogError(call_log_text::atLine(1, kNoMessages), 1);
    return std::move(reader.log());
}

SmsLog readSmsBackupFile(const std::string& path) {
    ReadableFile file(path);
    if (file.error() != 0)
        throw FileError(FileError::codeForReading(file.error()));
    FileBytes bytes(file);
    return readSmsBackup(bytes);
}

SmsLog readSmsBackupBytes(std::string_view bytes, std::size_t blockSize) {
    MemoryBytes source(bytes, blockSize);
    return readSmsBackup(source);
}

} // namespace tariff
