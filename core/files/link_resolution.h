#pragma once

#include <string>

namespace tariff {

// A path with every symbolic link on it replaced by what it points to, so
// that the file behind it can be replaced or read without following a link
// again; the last step need not exist (a dangling link gives the path a
// first save creates).
struct ResolvedPath {
    std::string path;
    int error = 0; // an errno when the path cannot be resolved; path is then unusable
};

// Follows links as the system does, with two refusals of its own:
// - more than 40 links on the way (a loop included): ELOOP;
// - a link in a sticky folder that everyone may write, owned neither by us
//   nor by the folder's owner: EACCES. That is the system's
//   protected_symlinks rule, kept here even where the setting is off, since
//   such a link may have been planted by another user.
// A path of the system's maximum length or longer gives ENAMETOOLONG, a
// missing folder or a file used as one the errno the system gives.
ResolvedPath resolveLinks(const std::string& path);

} // namespace tariff
