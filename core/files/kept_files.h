#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tariff {

// What a file is to a run, as a refusal to write over it names it.
enum class KeptKind { settings, callLog, smsBackup, bill, tariffFile, comparison };

// A file a run reads, or a program keeps its settings in: no output of the
// run may replace it.
struct KeptFile {
    std::string path;
    KeptKind kind = KeptKind::settings;
};

// The first of `kept` that writing to `output` would replace, compared as
// files by sameFile (device and inode through every link, a second hard name
// too; a file not made yet by its folder and name); nothing when it is none
// of them.
std::optional<KeptFile> keptFileAt(const std::string& output, std::span<const KeptFile> kept);

// "«calls.xml» — журнал звонков": the name as the user gave it and what the
// file is, for the refusal's message.
std::string keptFileText(std::string_view shownName, KeptKind kind);

} // namespace tariff
