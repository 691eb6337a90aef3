// Tariff files from outside: any bytes (any encoding, line ends, duplicate
// sections, foreign lines), read with either decimal separator. Every tariff
// read has a name that is UTF-8 and can be a section's, no two names are
// alike without regard to ASCII letter case, and saving the tariffs then
// reading the saved text under the other separator gives the same names,
// values, call terms and looks, with nothing to say and nothing foreign.

#include "core/tariff_file/tariff_file.h"
#include "core/tariff_file/tariff_file_writer.h"

#include "tests/fuzz/fuzz_check.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace tariff::fuzz {
namespace {

// Stems a file's name may give the calculator's section: plain, Cyrillic,
// the section's own name, not UTF-8, and nothing a section could be named.
constexpr std::array<std::string_view, 6> kStems = {
    "tariff", "Тарифы", "TForm1", "\xD2\xE0\xF0\xE8\xF4\xFB", "", "a]\nb"};

// Decoded one code point at a time, apart from the reader's own check.
bool wellFormedUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t length = 1;
        char32_t c = lead;
        char32_t least = 0;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0) {
                length = 2, c = lead & 0x1F, least = 0x80;
            } else if ((lead & 0xF0) == 0xE0) {
                length = 3, c = lead & 0x0F, least = 0x800;
            } else if ((lead & 0xF8) == 0xF0) {
                length = 4, c = lead & 0x07, least = 0x10000;
            } else {
                return false;
            }
            if (i + length > s.size())
                return false;
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(s[i + k]);
                if ((next & 0xC0) != 0x80)
                    return false;
                c = c << 6 | (next & 0x3F);
            }
            if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                return false;
        }
        i += length;
    }
    return true;
}

std::string asciiLower(std::string_view s) {
    std::string lower(s);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

void check(std::string_view stem, std::string_view bytes, char separator) {
    const TariffFileContents read = tariffFileContents(bytes, stem, separator);
    std::set<std::string> folded;
    for (const NamedTariff& tariff : read.tariffs) {
        require(wellFormedUtf8(tariff.name), "a name is UTF-8", tariff.name);
        require(isTariffSectionName(tariff.name), "a name can be a section's", tariff.name);
        require(folded.insert(asciiLower(tariff.name)).second, "names are unique", tariff.name);
    }
    for (const std::string& notice : read.notices)
        require(wellFormedUtf8(notice), "a notice is UTF-8", notice);

    const std::string saved = tariffFileText(read.tariffs);
    const char other = separator == ',' ? '.' : ',';
    const TariffFileContents back = tariffFileContents(saved, "saved", other);
    require(back.tariffs.size() == read.tariffs.size(), "every tariff reads back", saved);
    require(back.notices.empty(), "a saved file needs no notice", saved);
    require(!back.hasForeignContent, "a saved file holds nothing foreign", saved);
    for (std::size_t i = 0; i < read.tariffs.size(); ++i) {
        require(back.tariffs[i].name == read.tariffs[i].name, "a name reads back",
                read.tariffs[i].name);
        require(back.tariffs[i].terms == read.tariffs[i].terms, "call terms read back",
                read.tariffs[i].name);
        require(back.tariffs[i].look == read.tariffs[i].look, "a look reads back",
                read.tariffs[i].name);
        for (const TariffTerm& field : inputTerms()) {
            const Extended before = field.valueIn(read.tariffs[i].params);
            const Extended after = field.valueIn(back.tariffs[i].params);
            require(before == after || (before != before && after != after), "a value reads back",
                    std::string(field.name));
        }
    }
}

} // namespace
} // namespace tariff::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::string_view stem = tariff::fuzz::kStems[data[0] % tariff::fuzz::kStems.size()];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    tariff::fuzz::check(stem, bytes, ',');
    tariff::fuzz::check(stem, bytes, '.');
    return 0;
}
