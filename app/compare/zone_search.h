#pragma once

#include <QString>
#include <QStringList>

namespace tariff {

// Finding a time zone by what a user types: its name in the tz database or a
// part of it ("Europe/Moscow", "moscow", "new york"), or a city of Russia or
// the CIS in Russian ("Москва", "екатеринбург", "Алма-Ата"). Case, «ё» and
// the '_', '-' and ' ' between words do not matter.

// The zones among zones that words name, best first: a whole name or city,
// then one that starts with the words (a word of it does), then one that
// holds them; in name order within each. Empty words name every zone.
QStringList matchingZones(const QString& words, const QStringList& zones);

// Whether the words name that zone whole: its name, its last part or one of
// its cities, as matchingZones compares them.
bool namesZoneWhole(const QString& words, const QString& zone);

// The Russian names of the cities a zone is known by, most known first;
// none for a zone outside Russia and the CIS.
QStringList zoneCities(const QString& zone);

} // namespace tariff
