#pragma once

#include <QChar>
#include <QString>

namespace tariff {

// The user's number separators. The decimal one is a plain char because the
// number texts of the core take it that way; the thousands one only ever
// meets the numeric fields' Qt texts.
struct Separators {
    char decimal = '.';
    QChar thousands = QLatin1Char(',');

    friend bool operator==(const Separators&, const Separators&) = default;
};

// "ru_RU.UTF-8" gives ',' and the Russian group separator. A name Qt cannot
// read, "C", "POSIX" and "" give the defaults; so does a decimal symbol that
// is not a single ASCII character.
Separators separatorsForLocale(const QString& localeName);

// The first non-empty of LC_ALL, LC_NUMERIC and LANG, read at each call so
// that a changed environment is seen.
Separators separatorsFromEnvironment();

} // namespace tariff
