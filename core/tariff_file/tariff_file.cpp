#include "core/tariff_file/tariff_file.h"

#include "core/calc/field_value.h"
#include "core/files/file_error.h"
#include "core/files/file_replace.h"
#include "core/settings/ini_sections.h"
#include "core/settings/ini_text.h"
#include "core/settings/profile_file.h"
#include "core/settings/stored_keys.h"
#include "core/tariff/call_terms.h"
#include "core/tariff_file/tariff_file_writer.h"
#include "core/tariff_file/tariff_look.h"
#include "core/tariff_file/tariff_names.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

namespace tariff {

namespace {

// How many renamed tariffs a notice names.
constexpr std::size_t kRenamedShown = 5;
// How many unreadable terms the notices name.
constexpr std::size_t kBadTermsShown = 5;

bool isWindowSection(std::string_view name) {
    return sameIniName(name, kSettingsSection);
}

// The keys of one section, each line looked at once.
struct SectionKeys {
    // The text of each term's key, by the term's place in the table.
    std::vector<std::optional<std::string_view>> terms;
    std::optional<std::string_view> separator;
    std::optional<std::string_view> look; // not a term: the chart's (tariff_look.h)
    bool foreign = false;                 // a line a tariff does not own

    const std::optional<std::string_view>& text(const TariffTerm& term) const {
        return terms[termIndex(term)];
    }
};

// Every term's key in the table's order, then the separator's and the
// look's.
const std::vector<std::string>& knownKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const TariffTerm& term : tariffTerms())
            k.push_back(termKey(term));
        k.emplace_back(kDecimalSeparatorKey);
        k.emplace_back(kLookKey);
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

// A section's text, from its "[name]" line on, into keys (reused from
// section to section). The first of a key counts, as in every lookup.
void readSectionKeys(std::string_view text, SectionKeys& keys) {
    keys.terms.assign(tariffTerms().size(), std::nullopt);
    keys.separator.reset();
    keys.look.reset();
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
        std::optional<std::string_view>& place = *index < keys.terms.size()    ? keys.terms[*index]
                                                 : *index == keys.terms.size() ? keys.separator
                                                                               : keys.look;
        if (place)
            keys.foreign = true; // a second one, which saving would not keep
        else
            place = trimIniBlanks(lineText.substr(equals + 1));
    }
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

// A number as a field with these decimals reads it; nothing for a text that
// does not convert with either separator.
std::optional<Extended> readNumber(std::string_view stored, int decimals, char separator,
                                   FallbackSeparators& fallback) {
    if (stored.empty())
        return std::nullopt; // as an unconvertible text, without the conversion's error
    if (stored.size() > kMaxStoredValueLength)
        stored = stored.substr(0, kMaxStoredValueLength);
    const std::optional<StoredNumber> number = storedNumberEitherSeparator(stored, separator);
    if (!number)
        return std::nullopt;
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

// Terms that could not be read, each as "«name»: Key=«value»": the first
// few, and how many in all.
struct BadTerms {
    std::vector<std::string> shown;
    std::size_t count = 0;

    // "«name»: Key=«value» (по умолчанию: default)", the default as a file
    // writes it.
    void add(std::string_view tariff, const TariffTerm& term, std::string_view value) {
        if (shown.size() < kBadTermsShown) {
            const std::string shownDefault = termText(term, term.defaultValue);
            shown.push_back(
                inQuotes(tariff) + ": " + termKey(term) + "=" + inQuotes(shownValue(value)) +
                " (по умолчанию: " + (shownDefault.empty() ? "нет" : shownDefault) + ")");
        }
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

// The items a notice shows, "; " between them, and how many more there are.
std::string shownList(const std::vector<std::string>& shown, std::size_t count) {
    std::string list;
    for (const std::string& item : shown)
        list += (list.empty() ? "" : "; ") + item;
    if (count > shown.size())
        list += " и ещё " + std::to_string(count - shown.size());
    return list;
}

std::string badTermsNotice(const BadTerms& bad) {
    return "Не прочитаны условия тарифа (" + shownList(bad.shown, bad.count) +
           "); вместо них взяты значения по умолчанию.";
}

// A term's value as its kind is written, set in `terms`; false for a text
// it cannot be.
bool readTerm(const TariffTerm& term, std::string_view text, char separator,
              FallbackSeparators& fallback, CallTerms& terms) {
    std::optional<Extended> value;
    switch (term.kind) {
    case TermKind::Decimal:
    case TermKind::Money:
        value = readNumber(text, term.decimals, separator, fallback);
        // A price or a fee past the calculator's inputs is never negative.
        if (value && *value < 0 && !term.isInput())
            value.reset();
        break;
    case TermKind::ClockTime:
        if (const std::optional<int> minutes = clockMinutes(text))
            value = *minutes;
        break;
    case TermKind::Whole:
        if (const std::optional<std::uint32_t> number =
                wholeNumber(text, static_cast<std::uint32_t>(term.smallest),
                            static_cast<std::uint32_t>(term.largest)))
            value = *number;
        break;
    case TermKind::Currency:
        if (const std::optional<int> code = currencyCode(text))
            value = *code;
        break;
    case TermKind::Prefixes:
        if (std::optional<NumberPrefixes> prefixes = numberPrefixes(text)) {
            term.setPrefixesIn(terms, std::move(*prefixes));
            return true;
        }
        return false;
    }
    if (value)
        term.setIn(terms, *value);
    return value.has_value();
}

// The terms of a section after the inputs; an unreadable one keeps its
// default, is named in a notice, and makes the section one that saving
// would change.
CallTerms readTerms(SectionKeys& keys, std::string_view tariff, char separator,
                    FallbackSeparators& fallback, BadTerms& bad) {
    CallTerms terms;
    for (const TariffTerm& term : otherTerms()) {
        const std::optional<std::string_view>& text = keys.text(term);
        if (!text)
            continue;
        if (!readTerm(term, *text, separator, fallback, terms)) {
            bad.add(tariff, term, *text);
            keys.foreign = true;
        }
    }
    return terms;
}

[[noreturn]] void failRead(int err) {
    throw FileError(FileError::codeForReading(err));
}

} // namespace

NoTariffError::NoTariffError() : Error("В файле нет ни одного тарифа") {}

std::string termKey(const TariffTerm& term) {
    return term.isInput() ? valueKey(term.name) : std::string(term.name);
}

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
    SectionKeys keys;
    for (const IniSection& section : sections) {
        readSectionKeys(section.text, keys);
        const char separator = sectionSeparator(keys, decimalSeparator);
        const bool isTariff = std::ranges::any_of(
            inputTerms(), [&](const TariffTerm& term) { return keys.text(term).has_value(); });
        const bool isWindows = isWindowSection(section.name);
        if (!isTariff) {
            contents.hasForeignContent = true;
            continue;
        }

        NamedTariff tariff;
        for (const TariffTerm& term : inputTerms()) {
            const std::optional<std::string_view>& text = keys.text(term);
            term.valueIn(tariff.params) =
                text ? readNumber(*text, term.decimals, separator, fallback).value_or(0) : 0;
        }
        const std::string_view wanted = isWindows ? std::string_view(stem) : section.name;
        tariff.name = names.insertUnique(wanted);
        if (tariff.name != tariffNameBase(wanted))
            renamed.add(tariff.name);
        tariff.terms = readTerms(keys, tariff.name, separator, fallback, badTerms);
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
    contents.identity = file.identity;
    return contents;
}

} // namespace tariff
