#include "core/document/loaded_logs.h"

#include "core/usage/merged_logs.h"

#include <utility>

namespace tariff {

std::vector<std::string> LoadedLogs::paths() const {
    std::vector<std::string> all = callLogPaths;
    all.insert(all.end(), smsBackupPaths.begin(), smsBackupPaths.end());
    return all;
}

LoadedLogs mergedLogs(ReadLogs read) {
    LoadedLogs logs;
    std::vector<std::vector<Call>> calls;
    for (CallLog& log : read.callLogs) {
        for (std::size_t k = 0; k < kSkipKindCount; ++k)
            logs.skipped.counts[k] += log.skipped.counts[k];
        if (!logs.stoppedAt)
            logs.stoppedAt = log.stoppedAt;
        calls.push_back(std::move(log.calls));
    }
    Merged<Call> merged = mergedCalls(std::move(calls));
    logs.calls = std::move(merged.entries);
    logs.skipped.counts[static_cast<std::size_t>(SkipKind::Duplicate)] += merged.copies;
    if (!read.smsBackups.empty()) {
        std::vector<std::vector<Sms>> messages;
        for (SmsLog& log : read.smsBackups)
            messages.push_back(std::move(log.messages));
        logs.messages = mergedMessages(messages).entries;
    }
    logs.callLogPaths = std::move(read.callLogPaths);
    logs.smsBackupPaths = std::move(read.smsBackupPaths);
    logs.freeNumberLists = std::move(read.freeNumberLists);
    logs.numberClasses = std::move(read.numberClasses);
    return logs;
}

LoadedLogs loadedCallLog(std::string path, const CallLog& log) {
    ReadLogs read;
    read.callLogPaths.push_back(std::move(path));
    read.callLogs.push_back(log);
    return mergedLogs(std::move(read));
}

} // namespace tariff
