#include "compare/tariff_file.h"

#include "calc/field_value.h"
#include "results/file_error.h"
#include "settings/ini_sections.h"
#include "settings/ini_text.h"
#include "settings/profile_file.h"
#include "settings/stored_keys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace tariff {

namespace {

bool isWindowSection(std::string_view name) {
    if (name.size() != kSettingsSection.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(name[i]) != lower(kSettingsSection[i]))
            return false;
    }
    return true;
}

[[noreturn]] void failRead(int err) {
    throw FileError(err == ENOENT ? FileError::kFileNotFound : FileError::codeForErrno(err));
}

std::string fileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        failRead(errno);
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        failRead(EISDIR);
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            failRead(err);
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

} // namespace

TariffFileContents tariffFileContents(std::string_view bytes, std::string_view fileStem,
                                      char decimalSeparator) {
    TariffFileContents contents;
    std::vector<NamedTariff>& tariffs = contents.tariffs;
    for (const IniSection& section : iniSections(bytes)) {
        // Each section on its own, so a file of many tariffs is read in one
        // pass rather than once per key.
        const IniText text{std::string(section.text)};
        NamedTariff tariff;
        bool isTariff = false;
        for (const ParamField& field : paramFields()) {
            std::optional<std::string> value = text.value(section.name, valueKey(field.name));
            if (value) {
                isTariff = true;
                if (value->size() > kMaxStoredValueLength)
                    value->resize(kMaxStoredValueLength);
            }
            field.valueIn(tariff.params) =
                storedFieldValue(value.value_or(""), field.decimals, decimalSeparator);
        }
        if (!isTariff)
            continue;
        tariff.name = isWindowSection(section.name) ? std::string(fileStem) : section.name;
        tariffs.push_back(std::move(tariff));
    }
    return contents;
}

std::string tariffFileStem(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

TariffFileContents readTariffFile(const std::string& path, char decimalSeparator) {
    return tariffFileContents(fileBytes(path), tariffFileStem(path), decimalSeparator);
}

} // namespace tariff
