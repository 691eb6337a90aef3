// An Android SMS backup from outside: any bytes. The reader ends, reading in
// small blocks gives what one block gives, only a sent SMS has parts, at
// most five entries are named, and every text it says is one of its own
// sentences behind a line number, with no digit from the backup.

#include "core/usage/sms_log.h"

#include "core/call_log/call_log.h"
#include "tests/fuzz/call_log_check.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::string readText(std::string_view bytes, std::size_t blockSize) {
    using namespace tariff;
    try {
        const SmsLog log = readSmsBackupBytes(bytes, blockSize);
        std::string text;
        for (const Sms& sms : log.messages) {
            const bool partsCounted = sms.direction == SmsDirection::Sent && !sms.mms;
            fuzz::require(partsCounted == (sms.parts > 0), "only a sent SMS has parts");
            text += std::to_string(sms.startSeconds) + " " + std::to_string(sms.parts) +
                    (sms.direction == SmsDirection::Sent ? " sent" : " received") +
                    (sms.mms ? " mms\n" : "\n");
        }
        text += std::to_string(log.duplicates) + "," + std::to_string(log.other) + "," +
                std::to_string(log.unreadable);
        fuzz::require(log.unreadableNotes.size() <= 5, "five notes at most");
        fuzz::require(log.unreadableNotes.size() <= log.unreadable, "a note per unreadable entry");
        for (const std::string& note : log.unreadableNotes) {
            fuzz::requireOwnText(note);
            text += "\n" + note;
        }
        return text;
    } catch (const CallLogError& e) {
        fuzz::requireOwnText(e.what());
        return std::string("error ") + e.what();
    }
}

} // namespace

// The first byte picks a small block size; the rest is the backup.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::size_t blockSize = 1 + data[0] % 16;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string whole = tariff::fuzz::withoutBreakLine(readText(bytes, 65536));
    const std::string blocks = tariff::fuzz::withoutBreakLine(readText(bytes, blockSize));
    tariff::fuzz::require(whole == blocks, "blocks change nothing",
                          whole + "\n--- in small blocks:\n" + blocks);
    return 0;
}
