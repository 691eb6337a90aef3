#pragma once

#include <string>

namespace tariff {

// Whether two names reach one file, however they are spelled: links are
// followed by resolveLinks' rules, then files that exist are the same when
// their device and inode are (a second hard name included). A file not
// there yet is the same as another missing one in the same folder under the
// same name, since a first save through either name would make it. A name
// that cannot be resolved reaches no file.
bool sameFile(const std::string& a, const std::string& b);

} // namespace tariff
