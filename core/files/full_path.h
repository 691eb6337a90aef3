#pragma once

#include <string>

namespace tariff {

// A relative name resolved against the current folder, "." and ".." steps
// removed lexically; no link is followed and the file need not exist.
std::string fullPath(const std::string& fileName);

} // namespace tariff
