#pragma once

namespace tariff {

// The decimal separator of a locale name as LC_ALL, LC_NUMERIC or LANG
// give it (the first one set and not empty): its radix character when that
// is one ASCII character, else ".". A locale the system does not have, or
// none at all, gives ".".
char localeDecimalSeparator(const char* lcAll, const char* lcNumeric, const char* lang);

} // namespace tariff
