#pragma once

#include "core/usage/call_period.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tariff {

class CallZone;

class ByteSource;

enum class SmsDirection : std::uint8_t { Received, Sent };

// One message of an SMS backup as the usage and the replay need it: when,
// which way, and for a sent SMS the parts it went in. Its text, number and
// contact name are read past and never get this far.
struct Sms {
    std::int64_t startSeconds = 0; // UTC, seconds since 1970-01-01
    std::uint32_t parts = 0;       // of a sent SMS; 0 for a received one and for an MMS
    SmsDirection direction = SmsDirection::Received;
    bool mms = false;
    friend bool operator==(const Sms&, const Sms&) = default;
};

struct SmsLog {
    std::vector<Sms> messages;    // in file order
    std::uint64_t duplicates = 0; // the same message of overlapping backups, counted once
    std::uint64_t other = 0;      // drafts, the outbox, failed and queued messages
    std::uint64_t unreadable = 0;
    // The first few entries that could not be read, each a Russian sentence
    // naming its line.
    std::vector<std::string> unreadableNotes;
};

// The counts the usage summary shows.
struct SmsCounts {
    std::uint64_t sent = 0;
    std::uint64_t parts = 0; // of the sent SMS
    std::uint64_t received = 0;
    std::uint64_t mms = 0; // sent and received
    friend bool operator==(const SmsCounts&, const SmsCounts&) = default;
};

SmsCounts smsCounts(const std::vector<Sms>& messages);
// Of the messages whose local day in the zone lies in the period.
SmsCounts smsCounts(const std::vector<Sms>& messages, const CallZone& zone,
                    const CallPeriod& period);

// Reads the SMS backup of the common Android backup app (<smses><sms date=…
// type=… address=… body=…/><mms date=… msg_box=…>…</mms></smses>): `date`
// in epoch milliseconds, `type` and `msg_box` 1 received, 2 sent. Each sent
// SMS is counted in parts by its body (smsParts), then the body is dropped.
// The surrogate references the app writes for an emoji are mended as in a
// call log. Throws CallLogError when the root is not <smses> or the XML
// breaks before any message was read; a break after that is noted as
// unreadable and ends the log there.
SmsLog readSmsBackup(ByteSource& source);

// The same for a file (FileError when it cannot be read) and for bytes in
// memory handed over in blocks of blockSize bytes (the tests, the fuzzer).
SmsLog readSmsBackupFile(const std::string& path);
SmsLog readSmsBackupBytes(std::string_view bytes, std::size_t blockSize = 65536);

} // namespace tariff
