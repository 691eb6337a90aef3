#include "app/report/locale_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <initializer_list>

namespace tariff {

char localeDecimalSeparator(const char* lcAll, const char* lcNumeric, const char* lang) {
    const char* name = "";
    for (const char* candidate : {lcAll, lcNumeric, lang}) {
        if (candidate != nullptr && *candidate != '\0') {
            name = candidate;
            break;
        }
    }
    // A locale object of its own: the process's global locale stays "C".
    const locale_t locale = ::newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return '.';
    const char* radix = ::nl_langinfo_l(RADIXCHAR, locale);
    char separator = '.';
    if (radix != nullptr && std::strlen(radix) == 1 && static_cast<unsigned char>(radix[0]) < 0x80)
        separator = radix[0];
    ::freelocale(locale);
    return separator;
}

} // namespace tariff
