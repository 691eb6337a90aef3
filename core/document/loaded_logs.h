#pragma once

#include "core/call_log/call.h"
#include "core/call_log/call_log.h"
#include "core/plan/number_classes.h"
#include "core/usage/sms_log.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tariff {

// The logs the user opened together, as one: the calls of every call log and
// the messages of every SMS backup, the copies overlapping backups hold
// counted once (mergedCalls, mergedMessages), as `tariff-report usage`
// takes the same files. Only the files' paths are kept beside them; the
// numbers were classified as the calls were read (numberClasses, made for
// freeNumberLists) and are gone.
struct LoadedLogs {
    std::vector<std::string> callLogPaths;
    std::vector<std::string> smsBackupPaths;
    std::vector<Call> calls; // in order of start
    SkipCounts skipped;      // with the copies as duplicates
    // Of the first log read only in part.
    std::optional<std::uint64_t> stoppedAt;
    // When any SMS backup was given.
    std::optional<std::vector<Sms>> messages;
    // The tariffs' free number lists the calls' classes were made for, and
    // the classes; null when no tariff had any.
    std::vector<std::vector<std::string>> freeNumberLists;
    std::shared_ptr<const NumberClasses> numberClasses;

    // Every file, the call logs first.
    std::vector<std::string> paths() const;
};

// One read of several files: what each gave, in the order read.
struct ReadLogs {
    std::vector<std::string> callLogPaths;
    std::vector<CallLog> callLogs;
    std::vector<std::string> smsBackupPaths;
    std::vector<SmsLog> smsBackups;
    std::vector<std::vector<std::string>> freeNumberLists;
    std::shared_ptr<const NumberClasses> numberClasses;
};

// The logs merged as the command line merges them.
LoadedLogs mergedLogs(ReadLogs read);

// A single call log alone.
LoadedLogs loadedCallLog(std::string path, const CallLog& log);

} // namespace tariff
