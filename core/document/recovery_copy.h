#pragma once

#include "core/tariff/named_tariff.h"

#include <span>
#include <string>

namespace tariff {

// The file a comparison's tariffs are kept in while they are unsaved, so
// that a session ended from outside loses none of them: a tariff file of
// its own, which the window names, offers at the next start and removes.
// Paths are the file system's bytes.
class RecoveryCopy {
public:
    // "" for none.
    const std::string& path() const { return m_path; }

    // Writes the tariffs to the copy (one made for the comparison, or its
    // own already), which then is the comparison's. A copy that cannot be
    // written throws Error and leaves the one kept before.
    void keep(const std::string& copy, std::span<const NamedTariff> tariffs);
    // A copy read back (restored) is the comparison's again.
    void adopt(const std::string& copy) { m_path = copy; }
    // The comparison is no longer kept in its copy (the copy was removed,
    // or belongs to no open comparison now).
    void forget() { m_path.clear(); }

private:
    std::string m_path;
};

} // namespace tariff
