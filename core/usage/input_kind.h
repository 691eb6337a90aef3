#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// What a file given to `tariff-report usage` is, told by its content.
enum class InputKind { CallLog, SmsBackup, Bill, TariffFile };

// From the file's first bytes (a few kilobytes, UTF-8 or UTF-16 by its
// byte-order mark; the mark and blank space aside): an operator's bill (a
// PDF, an Excel workbook, a CSV with a bill's header: looksLikeBill) is a
// bill; XML whose root is <smses> an SMS backup; a section heading "[Name]"
// (after comment lines "; …") a tariff file; anything else, XML, JSON (also
// an array "[{…") or CSV, is left to the call-log reader.
InputKind inputKindOf(std::string_view head);

// The same for a file; throws FileError when it cannot be read.
InputKind inputKindOfFile(const std::string& path);

// The files of `tariff-report usage` as it takes them, the logs before the
// tariff files: each told by kindOf up to the first tariff file, which and
// all after it are tariff files whatever they hold.
std::vector<InputKind> usageInputKinds(std::span<const std::string> files,
                                       const std::function<InputKind(const std::string&)>& kindOf);

} // namespace tariff
