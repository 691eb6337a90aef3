// The settings file layer over any file contents: NUL bytes, no final line
// ending, CR LF and LF mixed, duplicate sections and keys, and (on a flag)
// a line of megabytes. One value is written into the file; it then reads
// back as written, every other value reads as before, the bytes change only
// around that one line, and writing it again changes nothing. Writing
// several keys at once gives the same file as writing them one by one.
// Every value found is also read as an integer and as four integer words.

#include "core/settings/ini_text.h"
#include "core/settings/profile_file.h"
#include "core/settings/profile_integer.h"

#include "tests/fuzz/fuzz_check.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tariff::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kReadLimit = 1023;
constexpr std::size_t kLongLine = std::size_t{1} << 20;
constexpr std::uint8_t kLongLineFlags = 0x3F; // all six set: one input in 64
constexpr std::string_view kDefault = "\x01no value";

constexpr std::array<std::string_view, 4> kSections = {"TForm1", "tform1", "Other", "New one"};
constexpr std::array<std::string_view, 5> kKeys = {"Flags", "SHOWCMD", "Curs_Value", "NormPos",
                                                   "Ab_Value"};
const std::array<std::string, 7> kValues = {"0",
                                            "28,5",
                                            "-1,25E-5",
                                            "100,50,861,636",
                                            "",
                                            std::string(kReadLimit, '7'),
                                            std::string(1500, '8')};

// A folder of its own, in memory when the system offers one (each write
// flushes the file to disk), removed when the run ends.
class WorkFolder {
public:
    WorkFolder() {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        std::string pattern = (base / "tariff-fuzz-XXXXXX").string();
        require(::mkdtemp(pattern.data()) != nullptr, "a work folder");
        m_path = pattern;
    }
    ~WorkFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    fs::path file(std::string_view name) const { return m_path / name; }

private:
    fs::path m_path;
};

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(fs::file_size(file)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    require(in.good(), "the file is read back");
    return bytes;
}

void writeAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    require(out.good(), "the file is set up");
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::size_t count(std::string_view s, char c) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), c));
}

// old = prefix + removed + suffix and now = prefix + added + suffix, with
// the longest common prefix and suffix: no line of the old file may be cut
// or lost, and at most a section line and a key line come in.
void requireLocalChange(const std::string& old, const std::string& now) {
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
           old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    const std::string_view removed(old.data() + prefix, old.size() - prefix - suffix);
    const std::string_view added(now.data() + prefix, now.size() - prefix - suffix);
    require(count(removed, '\n') == 0, "no line of the old file is lost",
            std::string(removed.substr(0, 200)));
    require(count(added, '\n') <= 2, "at most two lines come in",
            std::string(added.substr(0, 200)));
}

// Whatever a key holds, the integer reading gives a number: a plain decimal
// text in the 32-bit range gives its value, anything else one of its own or
// the default.
void checkIntegerReading(std::string_view value) {
    constexpr int kFallback = 12345;
    const int read = profileInteger(value, kFallback);
    profileInteger(value, kFallback, HexPrefix::dollarOr0x);
    profileIntegerWords(value, {1, 2, 3, 4});

    std::string_view digits = value.substr(std::min(value.find_first_not_of(' '), value.size()));
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return;
    unsigned long long magnitude = 0;
    const std::from_chars_result parsed =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (parsed.ec != std::errc() || magnitude > (negative ? 2147483648ULL : 2147483647ULL))
        return;
    const long long expected =
        negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    require(read == expected, "a decimal integer reads as its value", std::string(value));
}

void check(std::uint8_t choice, std::uint8_t longLine, std::string contents) {
    const std::string_view section = kSections[choice % kSections.size()];
    const std::string_view key = kKeys[choice / kSections.size() % kKeys.size()];
    const std::string& value = kValues[choice / (kSections.size() * kKeys.size()) % kValues.size()];
    if ((longLine & kLongLineFlags) == kLongLineFlags) {
        // One line, of some byte of the file other than LF.
        const std::size_t at = contents.size() * (longLine >> 6) / 4;
        const char fill = contents.empty() || contents[at / 2] == '\n' ? 'x' : contents[at / 2];
        contents.insert(at, kLongLine, fill);
    }

    static const WorkFolder folder;
    const fs::path file = folder.file("tariff.INI");
    writeAll(file, contents);
    const ProfileFile profile(file.string());
    profile.readString(section, key, kDefault); // any contents: only survived

    profile.writeString(section, key, value);
    const std::string written = readAll(file);
    require(profile.readString(section, key, kDefault) == value.substr(0, kReadLimit),
            "the written value reads back", std::string(key));
    // Every other (section, key) pair, parsed from the bytes before and after.
    const IniText old(contents);
    const IniText now(written);
    for (std::string_view s : kSections)
        for (std::string_view k : kKeys)
            if (!sameName(s, section) || !sameName(k, key))
                require(old.value(s, k) == now.value(s, k), "every other value reads as before",
                        std::string(k));
    for (std::string_view s : kSections)
        for (std::string_view k : kKeys)
            if (const std::optional<std::string> text = old.value(s, k))
                checkIntegerReading(*text);
    requireLocalChange(contents, written);

    profile.writeString(section, key, value);
    require(readAll(file) == written, "writing the same value again changes nothing");

    // Several keys at once (one of them twice) give what one write after the
    // other gives.
    const std::size_t k = choice % kKeys.size();
    const std::size_t v = choice % kValues.size();
    const std::array<ProfileEntry, 3> entries = {
        ProfileEntry{std::string(kKeys[k]), kValues[v]},
        ProfileEntry{std::string(kKeys[(k + 2) % kKeys.size()]), kValues[(v + 1) % kValues.size()]},
        ProfileEntry{std::string(kKeys[k]), kValues[(v + 3) % kValues.size()]}};
    writeAll(file, contents);
    profile.writeStrings(section, entries);
    const std::string together = readAll(file);
    writeAll(file, contents);
    for (const ProfileEntry& entry : entries)
        profile.writeString(section, entry.key, entry.value);
    require(readAll(file) == together, "several keys at once as one after the other");
}

} // namespace
} // namespace tariff::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    tariff::fuzz::check(data[0], data[1],
                        std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    return 0;
}
