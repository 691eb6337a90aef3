#include "core/usage/input_kind.h"

#include "core/bill/bill_format.h"
#include "core/files/file_error.h"
#include "core/files/readable_file.h"
#include "core/text/text_encoding.h"

namespace tariff {

namespace {

constexpr std::string_view kBlank = " \t\r\n";
constexpr std::size_t kHeadSize = 4096;

// The name of the XML root element, past the declaration, comments and a
// document type; empty when the head does not reach it.
std::string_view xmlRoot(std::string_view text) {
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        const std::string_view rest = text.substr(at + 1);
        if (rest.starts_with('?') || rest.starts_with('!')) {
            const std::size_t end = text.find(rest.starts_with("!--") ? "-->" : ">", at + 1);
            if (end == std::string_view::npos)
                return {};
            at = end;
            continue;
        }
        return rest.substr(0, rest.find_first_of(" \t\r\n/>"));
    }
    return {};
}

} // namespace

InputKind inputKindOf(std::string_view head) {
    // UTF-16 (what Windows tools write) is told by its text, as its readers
    // read it; a unit the head's end cuts is left waiting.
    const bool littleEndian = head.starts_with("\xFF\xFE");
    if (littleEndian || head.starts_with("\xFE\xFF")) {
        std::string text;
        Utf16Decoder(!littleEndian).decode(head.substr(2), text);
        return inputKindOf(text);
    }
    if (looksLikeBill(head))
        return InputKind::Bill;
    if (head.starts_with("\xEF\xBB\xBF"))
        head.remove_prefix(3);
    for (;;) {
        const std::size_t start = head.find_first_not_of(kBlank);
        if (start == std::string_view::npos)
            return InputKind::CallLog;
        head.remove_prefix(start);
        if (head.front() != ';')
            break;
        const std::size_t end = head.find('\n');
        if (end == std::string_view::npos)
            return InputKind::CallLog;
        head.remove_prefix(end);
    }
    if (head.front() == '<')
        return xmlRoot(head) == "smses" ? InputKind::SmsBackup : InputKind::CallLog;
    if (head.front() == '[') {
        const std::size_t next = head.find_first_not_of(kBlank, 1);
        const bool json =
            next != std::string_view::npos && (head[next] == '{' || head[next] == ']');
        return json ? InputKind::CallLog : InputKind::TariffFile;
    }
    return InputKind::CallLog;
}

std::vector<InputKind> usageInputKinds(std::span<const std::string> files,
                                       const std::function<InputKind(const std::string&)>& kindOf) {
    std::vector<InputKind> kinds;
    bool tariffs = false;
    for (const std::string& file : files) {
        kinds.push_back(tariffs ? InputKind::TariffFile : kindOf(file));
        tariffs = kinds.back() == InputKind::TariffFile;
    }
    return kinds;
}

InputKind inputKindOfFile(const std::string& path) {
    ReadableFile file(path);
    if (file.error() != 0)
        throw FileError(FileError::codeForReading(file.error()));
    std::string head(kHeadSize, '\0');
    std::size_t filled = 0;
    while (filled < head.size()) {
        const std::size_t got = file.read(head.data() + filled, head.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    if (file.error() != 0)
        throw FileError(FileError::codeForReading(file.error()));
    head.resize(filled);
    return inputKindOf(head);
}

} // namespace tariff
