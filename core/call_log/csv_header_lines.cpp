#include "core/call_log/csv_header_lines.h"

#include <optional>
#include <utility>

namespace tariff {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Where a line that starts at `from` ends: the index of its CR or LF and
// the bytes its end takes (CR LF is one end); nothing when head does not
// yet show it.
std::optional<std::pair<std::size_t, std::size_t>> lineEnd(const std::string& head,
                                                           std::size_t from, bool ended) {
    const std::size_t end = head.find_first_of("\r\n", from);
    if (end == std::string::npos)
        return std::nullopt;
    if (head[end] == '\n')
        return std::pair(end, std::size_t{1});
    if (end + 1 == head.size() && !ended)
        return std::nullopt; // an LF may follow in the next block
    return std::pair(end, end + 1 < head.size() && head[end + 1] == '\n' ? 2 : 1);
}

} // namespace

CsvHeaderLines
findCsvHeaderLine(ByteSource& source, std::uint64_t mostLines,
                  const std::function<bool(std::string_view, std::uint64_t)>& isHeader) {
    CsvHeaderLines lines;
    std::string& head = lines.rest;
    const auto readBlock = [&] {
        const std::string_view block = source.next();
        lines.ended = block.empty();
        head.append(block);
    };
    // A byte-order mark counts only at the very start of the file, however
    // few bytes the first blocks hold.
    while (head.size() < kUtf8Bom.size() && !lines.ended)
        readBlock();
    if (head.starts_with(kUtf8Bom))
        head.erase(0, kUtf8Bom.size());
    for (;;) {
        auto end = lineEnd(head, 0, lines.ended);
        while (!end && !lines.ended && head.size() <= CsvHeaderLines::kLongestHeaderLine) {
            // A CR last in head is searched again with what follows it.
            const std::size_t searched = head.empty() ? 0 : head.size() - 1;
            readBlock();
            end = lineEnd(head, searched, lines.ended);
        }
        if (!end && head.empty())
            break;
        ++lines.line;
        if (!end && !lines.ended)
            break;
        const std::size_t length = end ? end->first : head.size();
        const std::size_t used = end ? end->first + end->second : head.size();
        lines.found = isHeader(std::string_view(head).substr(0, length), lines.line);
        head.erase(0, used);
        if (lines.found || lines.line >= mostLines)
            break;
    }
    return lines;
}

} // namespace tariff
