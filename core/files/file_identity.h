#pragma once

#include <cstdint>
#include <string>

struct stat;

namespace tariff {

// Where a file lives: two names of one file (through links, or a second
// hard name) give the same identity.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of a file the system has described.
FileIdentity fileIdentity(const struct stat& info);

// Whether two names reach one file, however they are spelled: links are
// followed by resolveLinks' rules, then files that exist are the same when
// their device and inode are (a second hard name included). A file not
// there yet is the same as another missing one in the same folder under the
// same name, since a first save through either name would make it. A name
// that cannot be resolved reaches no file.
bool sameFile(const std::string& a, const std::string& b);

} // namespace tariff
