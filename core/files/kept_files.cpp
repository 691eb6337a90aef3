#include "core/files/kept_files.h"

#include "core/files/file_identity.h"

namespace tariff {

namespace {

std::string_view kindText(KeptKind kind) {
    switch (kind) {
    case KeptKind::settings:
        return "файл настроек";
    case KeptKind::callLog:
        return "журнал звонков";
    case KeptKind::smsBackup:
        return "файл резервной копии SMS";
    case KeptKind::bill:
        return "детализация счёта";
    case KeptKind::tariffFile:
        return "файл тарифов";
    case KeptKind::comparison:
        return "файл сравнения";
    }
    return {};
}

} // namespace

std::optional<KeptFile> keptFileAt(const std::string& output, std::span<const KeptFile> kept) {
    for (const KeptFile& file : kept)
        if (sameFile(output, file.path))
            return file;
    return std::nullopt;
}

std::string keptFileText(std::string_view shownName, KeptKind kind) {
    return "«" + std::string(shownName) + "» — " + std::string(kindText(kind));
}

} // namespace tariff
