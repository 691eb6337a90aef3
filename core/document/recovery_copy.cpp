#include "core/document/recovery_copy.h"

#include "core/tariff_file/tariff_file_writer.h"

namespace tariff {

void RecoveryCopy::keep(const std::string& copy, std::span<const NamedTariff> tariffs) {
    writeTariffFile(copy, tariffs);
    m_path = copy;
}

} // namespace tariff
