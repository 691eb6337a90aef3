#include "gui/separators.h"

#include <QLocale>
#include <QtGlobal>

namespace tariff {

Separators separatorsForLocale(const QString& localeName) {
    Separators separators;
    // QLocale falls back to "C" for names it cannot read, and "C" already has
    // the default symbols.
    const QLocale locale(localeName);
    const QString decimal = locale.decimalPoint();
    if (decimal.size() == 1 && decimal.front().unicode() < 0x80)
        separators.decimal = static_cast<char>(decimal.front().unicode());
    const QString group = locale.groupSeparator();
    if (group.size() == 1)
        separators.thousands = group.front();
    return separators;
}

Separators separatorsFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return separatorsForLocale(value);
    }
    return separatorsForLocale(QString());
}

} // namespace tariff
