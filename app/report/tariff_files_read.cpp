#include "app/report/tariff_files_read.h"

#include "app/report/command_messages.h"
#include "core/formats/safe_text.h"
#include "core/tariff_file/tariff_file.h"

#include <iterator>
#include <map>

namespace tariff {

std::optional<std::vector<NamedTariff>> readTariffFiles(const std::vector<std::string>& paths,
                                                        char decimalSeparator) {
    std::vector<NamedTariff> tariffs;
    std::map<FileIdentity, std::string> filesRead;
    for (const std::string& path : paths) {
        TariffFileContents contents;
        try {
            contents = readTariffFile(path, decimalSeparator);
        } catch (const Error& error) { // FileError or NoTariffError
            sayFileError(path, error);
            return std::nullopt;
        }
        const auto [earlier, isNew] = filesRead.try_emplace(contents.identity, path);
        if (!isNew) {
            sayAbout(path, "тот же файл, что и " + visibleText(earlier->second) +
                               "; его тарифы учтены один раз.");
            continue;
        }
        for (const std::string& notice : contents.notices)
            sayAbout(path, visibleText(notice));
        std::move(contents.tariffs.begin(), contents.tariffs.end(), std::back_inserter(tariffs));
    }
    return tariffs;
}

} // namespace tariff
