#pragma once

// What every call-log importer must hold on any bytes: it ends, reading in
// small blocks gives what reading in one block gives (whether it stopped at
// a break too), every call counts talk and starts between 2000 and 2100, at
// most five entries are named, and every text it says is one of its own
// sentences behind a line number, with no digit from the log.

#include "core/call_log/byte_source.h"
#include "core/call_log/call_log_builder.h"
#include "core/call_log/call_log_texts.h"
#include "core/call_log/call_time.h"

#include "tests/fuzz/fuzz_check.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tariff::fuzz {

// The SIM cards a --sim that leaves no call names: short ids, the phone's
// own numbering, are the only bytes of the log a text may hold.
inline std::string withoutSimIds(std::string text) {
    const std::string list = "SIM-карты в журнале: ";
    const std::size_t from = text.find(list);
    if (from == std::string::npos)
        return text;
    for (std::size_t open = text.find("«", from); open != std::string::npos;
         open = text.find("«", open)) {
        const std::size_t start = open + std::string_view("«").size();
        const std::size_t close = text.find("»", start);
        require(close != std::string::npos, "a SIM id is quoted", text);
        const std::string id = text.substr(start, close - start);
        require(id.size() <= 8, "a SIM id shown is short", text);
        for (const char c : id)
            require((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        c == '-' || c == '_',
                    "a SIM id shown is letters and digits", text);
        text.erase(open, close + std::string_view("»").size() - open);
    }
    return text;
}

// The digits the program's own sentences hold.
inline std::string withoutOwnDigits(std::string text) {
    for (const std::string_view own : {"UTF-8", "1 МБ"})
        for (std::size_t at = text.find(own); at != std::string::npos; at = text.find(own, at))
            text.erase(at, own.size());
    return text;
}

inline void requireOwnText(const std::string& text) {
    require(text.starts_with("строка "), "a text names its line", text);
    const std::size_t colon = text.find(": ");
    require(colon != std::string::npos, "a text names its line", text);
    for (const char c : withoutOwnDigits(withoutSimIds(text.substr(colon))))
        require(c < '0' || c > '9', "a text holds nothing of the log", text);
}

// Expat names the line of a break by where it noticed it, and a token cut
// by a block's end is noticed elsewhere than a whole one: the same break
// may be named on another line. Everything else must match.
inline std::string withoutBreakLine(std::string text) {
    const std::string broken = std::string(call_log_text::kBrokenXml);
    for (std::size_t at = text.find(broken); at != std::string::npos;
         at = text.find(broken, at + 1)) {
        std::size_t digits = text.rfind("строка ", at);
        if (digits == std::string::npos)
            continue;
        digits += std::string_view("строка ").size();
        text.replace(digits, at - 2 - digits, "?");
        at = text.find(broken, digits);
    }
    return text;
}

// The log, or the error's text, as one string to compare.
template <class Read> std::string logText(Read read) {
    try {
        const CallLog log = read();
        std::string text;
        for (const Call& call : log.calls) {
            require(call.talkSeconds > 0, "a call counts talk");
            require(isPossibleCallStart(call.startSeconds * 1000), "a call starts 2000–2100",
                    std::to_string(call.startSeconds));
            text += std::to_string(call.startSeconds) + " " + std::to_string(call.talkSeconds) +
                    (call.direction == CallDirection::Incoming ? " in\n" : " out\n");
        }
        for (const std::uint64_t count : log.skipped.counts)
            text += std::to_string(count) + ",";
        require(log.unreadable.size() <= CallLogBuilder::kUnreadableNotes, "five notes at most");
        for (const std::string& note : log.unreadable) {
            requireOwnText(note);
            text += "\n" + note;
        }
        // Its line is where expat noticed the break (see withoutBreakLine).
        if (log.stoppedAt)
            text += "\nstopped";
        return text;
    } catch (const CallLogError& e) {
        requireOwnText(e.what());
        return std::string("error ") + e.what();
    }
}

template <class Import>
std::string importedText(std::string_view bytes, std::size_t blockSize,
                         const CallLogOptions& options, Import import) {
    return logText([&] {
        MemoryBytes source(bytes, blockSize);
        CallLogBuilder builder(options);
        const std::uint64_t line = import(source, builder);
        return builder.finish(line);
    });
}

// The first byte picks a small block size and whether a SIM card is asked
// for; the rest is the log.
template <class Read> void checkReading(const std::uint8_t* data, std::size_t size, Read read) {
    if (size < 1)
        return;
    const std::size_t blockSize = 1 + data[0] % 16;
    CallLogOptions options;
    if (data[0] & 0x80)
        options.sim = "1";
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string whole = withoutBreakLine(read(bytes, 65536, options));
    const std::string blocks = withoutBreakLine(read(bytes, blockSize, options));
    require(whole == blocks, "blocks change nothing", whole + "\n--- in small blocks:\n" + blocks);
}

template <class Import>
void checkImporter(const std::uint8_t* data, std::size_t size, Import import) {
    checkReading(data, size,
                 [&](std::string_view bytes, std::size_t blockSize, const CallLogOptions& options) {
                     return importedText(bytes, blockSize, options, import);
                 });
}

} // namespace tariff::fuzz
