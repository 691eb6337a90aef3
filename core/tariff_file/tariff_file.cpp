#include "core/tariff_file/tariff_file.h"

#include "core/calc/field_value.h"
#include "core/files/file_error.h"
#include "core/files/file_replace.h"
#include "core/settings/ini_sections.h"
#include "core/settings/ini_text.h"
#include "core/settings/profile_file.h"
#include "core/settings/stored_keys.h"
#include "core/tariff_file/call_terms.h"
#include "core/tariff_file/tariff_look.h"
#include "core/tariff_file/tariff_names.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <optional>

namespace tariff {

namespace {

constexpr std::size_t kFieldCount = 13;
// How many renamed tariffs a notice names.
constexpr std::size_t kRenamedShown = 5;
// The optional call-term keys, after the 13 values and the separator.
constexpr std::size_t kTermCount = 4;
constexpr std::size_t kSeparatorIndex = kFieldCount;
constexpr std::size_t kFirstTermIndex = kFieldCount + 1;
constexpr std::array<std::string_view, kTermCount> kTermKeys = {
    kNightStartKey, kNightEndKey, kIncomingGraceKey, kOutgoingGraceKey};
// The optional look on the chart, after the call terms.
constexpr std::size_t kLookIndex = kFirstTermIndex + kTermCount;
// How many unreadable call terms the notices name.
constexpr std::size_t kBadTermsShown = 5;

bool isWindowSection(std::string_view name) {
    return sameIniName(name, kSettingsSection);
}

// The keys of one section, each line looked at once.
struct SectionKeys {
    std::array<std::optional<std::string_view>, kFieldCount> values; // by paramFields()
    std::optional<std::string_view> separator;
    std::array<std::optional<std::string_view>, kTermCount> terms; // by kTermKeys
    std::optional<std::string_view> look;
    bool foreign = false; // a line a tariff does not own
};

// The 13 value keys in paramFields() order, the separator key, the call
// terms' keys, then the look's.
const std::array<std::string, kLookIndex + 1>& knownKeys() {
    static const std::array<std::string, kLookIndex + 1> keys = [] {
        std::array<std::string, kLookIndex + 1> k;
        for (std::size_t i = 0; i < kFieldCount; ++i)
            k[i] = valueKey(paramFields()[i].name);
        k[kSeparatorIndex] = std::string(kDecimalSeparatorKey);
        for (std::size_t i = 0; i < kTermCount; ++i)
            k[kFirstTermIndex + i] = std::string(kTermKeys[i]);
        k[kLookIndex] = std::string(kLookKey);
        return k;
    }();
    return keys;
}

std::optional<std::size_t> knownKeyIndex(std::string_view key) {
    const auto& keys = knownKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (sameIniName(key, keys[i]))
            return i;
    return std::nullopt;
}

bool isBlankLine(std::string_view line) {
    return trimIniBlanks(line).empty();
}

// A section's text, from its "[name]" line on. The first of a key counts,
// as in every lookup.
SectionKeys sectionKeys(std::string_view text) {
    SectionKeys keys;
    const IniLine header = iniLineAt(text, 0);
    const std::string_view headerText = trimIniBlanks(text.substr(0, header.end));
    keys.foreign = !isBlankLine(headerText.substr(headerText.find(']') + 1));
    for (std::size_t pos = header.next; pos < text.size();) {
        const IniLine line = iniLineAt(text, pos);
        pos = line.next;
        const std::string_view lineText = text.substr(line.begin, line.end - line.begin);
        if (isBlankLine(lineText))
            continue;
        const std::size_t equals = lineText.find('=');
        const std::optional<std::size_t> index = equals == std::string_view::npos
                                                     ? std::nullopt
                                                     : knownKeyIndex(lineText.substr(0, equals));
        if (!index) {
            keys.foreign = true;
            continue;
        }
        std::optional<std::string_view>& place = *index == kSeparatorIndex ? keys.separator
                                                 : *index == kLookIndex    ? keys.look
                                                 : *index >= kFirstTermIndex
                                                     ? keys.terms[*index - kFirstTermIndex]
                                                     : keys.values[*index];
        if (place)
            keys.foreign = true; // a second one, which saving would not keep
        else
            place = trimIniBlanks(lineText.substr(equals + 1));
    }
    return keys;
}

// What a section's values were written with: its recorded separator, else
// the reader's.
char sectionSeparator(SectionKeys& keys, char readerSeparator) {
    if (!keys.separator)
        return readerSeparator;
    if (*keys.separator == "." || *keys.separator == ",")
        return keys.separator->front();
    keys.foreign = true; // not a separator: saving would replace it
    return readerSeparator;
}

char otherSeparator(char separator) {
    return separator == ',' ? '.' : ',';
}

// The separators values were read with when their own did not convert them.
struct FallbackSeparators {
    bool point = false;
    bool comma = false;
};

Extended readValue(std::string_view stored, int decimals, char separator,
                   FallbackSeparators& fallback) {
    if (stored.empty())
        return 0; // as an unconvertible text, without the conversion's error
    if (stored.size() > kMaxStoredValueLength)
        stored = stored.substr(0, kMaxStoredValueLength);
    const std::optional<StoredNumber> number = storedNumberEitherSeparator(stored, separator);
    if (!number)
        return 0;
    if (number->withOtherSeparator)
        (otherSeparator(separator) == '.' ? fallback.point : fallback.comma) = true;
    return fieldValue(number->number, decimals, separator);
}

std::string inQuotes(std::string_view text) {
    return "«" + std::string(text) + "»";
}

std::string separatorNotice(char used) {
    return "Числа записаны с десятичным разделителем " + inQuotes(std::string(1, used)) +
           ", а не " + inQuotes(std::string(1, otherSeparator(used))) + ", и прочитаны с ним.";
}

// The names of tariffs renamed for a name met before: the first few, and
// how many in all.
struct Renamed {
    std::vector<std::string> shown;
    std::size_t count = 0;

    void add(const std::string& name) {
        if (shown.size() < kRenamedShown)
            shown.push_back(name);
        ++count;
    }
};

std::string renamedNotice(const Renamed& renamed) {
    if (renamed.count == 1)
        return "Имя тарифа в файле повторяется; второй тариф прочитан под именем " +
               inQuotes(renamed.shown.front()) + ".";
    std::string names;
    for (const std::string& name : renamed.shown)
        names += (names.empty() ? "" : ", ") + inQuotes(name);
    if (renamed.count > renamed.shown.size())
        names += " и ещё " + std::to_string(renamed.count - renamed.shown.size());
    return "Имена тарифов в файле повторяются; повторы прочитаны под именами " + names + ".";
}

// Call terms that could not be read, each as "«name»: Key=«value»": the
// first few, and how many in all.
struct BadTerms {
    std::vector<std::string> shown;
    std::size_t count = 0;

    void add(std::string_view tariff, std::string_view key, std::string_view value) {
        if (shown.size() < kBadTermsShown)
            shown.push_back(inQuotes(tariff) + ": " + std::string(key) + "=" +
                            inQuotes(shownValue(value)));
        ++count;
    }

    // The value as a notice may show it on a terminal: control characters
    // as "?", and no more than a few characters' worth of a long one.
    static std::string shownValue(std::string_view value) {
        constexpr std::size_t kLongest = 24;
        std::size_t end = value.size();
        if (end > kLongest) {
            // Not inside a UTF-8 sequence: before the byte that continues one.
            end = kLongest;
            while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
                --end;
        }
        std::string shown;
        for (char c : value.substr(0, end)) {
            const auto byte = static_cast<unsigned char>(c);
            shown += byte < 0x20 || byte == 0x7F ? '?' : c;
        }
        if (end < value.size())
            shown += "…";
        return shown;
    }
};

std::string badTermsNotice(const BadTerms& bad) {
    std::string list;
    for (const std::string& item : bad.shown)
        list += (list.empty() ? "" : "; ") + item;
    if (bad.count > bad.shown.size())
        list += " и ещё " + std::to_string(bad.count - bad.shown.size());
    return "Не прочитаны условия звонков (" + list +
           "); вместо них взяты значения по умолчанию: ночь с 22:00 до 08:00, защитный интервал "
           "0 сек.";
}

// The call terms of a section; an unreadable one keeps its default, is
// named in a notice, and makes the section one that saving would change.
CallTerms readTerms(SectionKeys& keys, std::string_view tariff, BadTerms& bad) {
    CallTerms terms;
    auto clock = [&](std::size_t i, int& minutes) {
        if (!keys.terms[i])
            return;
        if (const std::optional<int> read = clockMinutes(*keys.terms[i]))
            minutes = *read;
        else {
            bad.add(tariff, kTermKeys[i], *keys.terms[i]);
            keys.foreign = true;
        }
    };
    auto grace = [&](std::size_t i, std::uint32_t& seconds) {
        if (!keys.terms[i])
            return;
        if (const std::optional<std::uint32_t> read = graceSeconds(*keys.terms[i]))
            seconds = *read;
        else {
            bad.add(tariff, kTermKeys[i], *keys.terms[i]);
            keys.foreign = true;
        }
    };
    clock(0, terms.nightStartMinute);
    clock(1, terms.nightEndMinute);
    grace(2, terms.incomingGraceSeconds);
    grace(3, terms.outgoingGraceSeconds);
    return terms;
}

[[noreturn]] void failRead(int err) {
    throw FileError(FileError::codeForReading(err));
}

} // namespace

NoTariffError::NoTariffError() : Error("В файле нет ни одного тарифа") {}

TariffFileContents tariffFileContents(std::string_view bytes, std::string_view fileStem,
                                      char decimalSeparator) {
    TariffFileContents contents;
    const Utf8Text decoded = utf8Text(bytes);
    if (decoded.encoding == TextEncoding::windows1251)
        contents.notices.push_back(
            "Файл записан не в кодировке UTF-8 и прочитан в кодировке Windows-1251.");
    const std::string_view text = decoded.text;
    const std::string stem = utf8Name(fileStem);

    const std::vector<IniSection> sections = iniSections(text, SameNameSections::all);
    const std::size_t firstSection =
        sections.empty() ? text.size()
                         : static_cast<std::size_t>(sections[0].text.data() - text.data());
    for (std::size_t pos = 0; pos < firstSection;) {
        const IniLine line = iniLineAt(text, pos);
        if (!isBlankLine(text.substr(line.begin, line.end - line.begin)))
            contents.hasForeignContent = true;
        pos = line.next;
    }

    TariffNames names;
    names.reserve(sections.size());
    Renamed renamed;
    FallbackSeparators fallback;
    BadTerms badTerms;
    for (const IniSection& section : sections) {
        SectionKeys keys = sectionKeys(section.text);
        const char separator = sectionSeparator(keys, decimalSeparator);
        const bool isTariff =
            std::ranges::any_of(keys.values, [](const auto& v) { return v.has_value(); });
        const bool isWindows = isWindowSection(section.name);
        if (!isTariff) {
            contents.hasForeignContent = true;
            continue;
        }

        NamedTariff tariff;
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            const ParamField& field = paramFields()[i];
            field.valueIn(tariff.params) =
                keys.values[i] ? readValue(*keys.values[i], field.decimals, separator, fallback)
                               : 0;
        }
        const std::string_view wanted = isWindows ? std::string_view(stem) : section.name;
        tariff.name = names.insertUnique(wanted);
        if (tariff.name != tariffNameBase(wanted))
            renamed.add(tariff.name);
        tariff.terms = readTerms(keys, tariff.name, badTerms);
        if (keys.look) {
            tariff.look = lookNumber(*keys.look);
            // Not a look: saving would replace it.
            keys.foreign = keys.foreign || !tariff.look;
        }
        if (keys.foreign || isWindows)
            contents.hasForeignContent = true;
        contents.tariffs.push_back(std::move(tariff));
    }
    if (fallback.point)
        contents.notices.push_back(separatorNotice('.'));
    if (fallback.comma)
        contents.notices.push_back(separatorNotice(','));
    if (renamed.count > 0)
        contents.notices.push_back(renamedNotice(renamed));
    if (badTerms.count > 0)
        contents.notices.push_back(badTermsNotice(badTerms));
    return contents;
}

std::string tariffFileStem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

TariffFileContents readTariffFile(const std::string& path, char decimalSeparator) {
    const WholeFile file = readWholeFile(path);
    if (file.error != 0)
        failRead(file.error);
    TariffFileContents contents =
        tariffFileContents(file.bytes, tariffFileStem(path), decimalSeparator);
    if (contents.tariffs.empty())
        throw NoTariffError();
    contents.identity = {file.device, file.inode};
    return contents;
}

} // namespace tariff
