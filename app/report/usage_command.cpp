#include "app/report/usage_command.h"

#include "app/report/billing_day_option.h"
#include "app/report/command_messages.h"
#include "app/report/monthly_counts.h"
#include "app/report/tariff_files_read.h"
#include "core/bill/bill_file.h"
#include "core/calc/error.h"
#include "core/call_log/call_log.h"
#include "core/call_log/call_log_texts.h"
#include "core/call_log/csv_columns.h"
#include "core/files/core_image.h"
#include "core/files/file_error.h"
#include "core/formats/safe_text.h"
#include "core/formats/usage_formats.h"
#include "core/formats/usage_months.h"
#include "core/plan/number_classes.h"
#include "core/tariff_file/tariff_file.h"
#include "core/usage/bill_usage.h"
#include "core/usage/call_zone.h"
#include "core/usage/input_kind.h"
#include "core/usage/merged_logs.h"
#include "core/usage/sms_log.h"
#include "core/usage/tariff_plan_terms.h"

#include <malloc.h>

#include <iostream>
#include <iterator>
#include <map>

namespace tariff {

namespace {

// A date option: nothing when not given; false when given and not a date.
bool readDate(const std::string& text, const char* option, std::optional<DayNumber>& day) {
    if (text.empty())
        return true;
    day = dayNumber(text);
    if (!day)
        say(std::string(option) + ": «" + visibleText(text) +
            "» — не дата; нужна дата вида ГГГГ-ММ-ДД.");
    return day.has_value();
}

// Runs read, which reads the log `file`; false, the error said, when the
// file cannot be read or is no log.
template <class Read> bool readLogFile(const std::string& file, Read read) {
    try {
        read();
        return true;
    } catch (const CallLogError& error) {
        // The message names its line («строка 12: …»), as the notes on
        // unreadable entries do; it may show the file's column headings.
        sayAbout(file, visibleText(shownErrorText(error.message())));
    } catch (const Error& error) { // FileError
        sayFileError(file, error);
    }
    return false;
}

// Reads the bills into `usage`, their numbers classified as the logs' are;
// false, the error said, when one cannot be read or is no bill.
bool readBills(const std::vector<std::string>& bills, NumberClasses& classes, const CallZone& zone,
               BillUsage& usage) {
    BillOptions options;
    if (!classes.empty())
        options.classifyNumber = [&classes](std::string_view digits) {
            return classes.classify(digits);
        };
    for (const std::string& file : bills) {
        try {
            const BillSummary summary =
                readBill(file, options, [&](const BillRow& row) { addBillRow(usage, row, zone); });
            for (const std::string& note : summary.notes)
                sayAbout(file, visibleText(note));
            addBillSummary(usage, summary);
        } catch (const BillError& error) {
            sayAbout(file, visibleText(shownErrorText(error.message())));
            return false;
        } catch (const Error& error) { // FileError, too many classes of numbers
            sayFileError(file, error);
            return false;
        }
    }
    return true;
}

} // namespace

ExitStatus runUsage(const UsageOptions& options, const char* tzVariable) {
    std::optional<DayNumber> from;
    std::optional<DayNumber> to;
    std::optional<std::uint64_t> dataMegabytes;
    std::optional<unsigned> billingDay;
    if (!readDate(options.from, "--from", from) || !readDate(options.to, "--to", to) ||
        !readMonthlyCount(options.dataMegabytes, "--data-mb", "мегабайт", dataMegabytes) ||
        !readBillingDay(options.billingDay, billingDay))
        return ExitStatus::usageError;
    if (from && to && *from > *to) {
        say("--from: дата начала " + options.from + " позже даты конца " + options.to + ".");
        return ExitStatus::usageError;
    }
    if (!options.columns.empty()) {
        // Checked before any file is read: a wrong list is the user's typing,
        // whatever the log holds.
        try {
            csvColumnChoice(options.columns);
        } catch (const Error& error) {
            say("--columns: " + visibleText(shownErrorText(error.message())));
            return ExitStatus::usageError;
        }
    }
    const CallZone* zone = nullptr;
    try {
        zone = &callZone(options.zone.empty() ? std::nullopt : std::optional(options.zone),
                         tzVariable);
    } catch (const Error& error) {
        say((options.zone.empty() ? "TZ: " : "--zone: ") +
            visibleText(shownErrorText(error.message())));
        return ExitStatus::usageError;
    }

    // Each file told by its content: the logs, then the tariff files.
    std::vector<std::string> callLogs;
    std::vector<std::string> smsBackups;
    std::vector<std::string> tariffFiles;
    std::string told; // the file being told, for its error
    std::vector<InputKind> kinds;
    try {
        kinds = usageInputKinds(options.files, [&told](const std::string& file) {
            told = file;
            return inputKindOfFile(file);
        });
    } catch (const Error& error) { // FileError
        sayFileError(told, error);
        return ExitStatus::fileError;
    }
    std::vector<std::string> bills;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        (kinds[i] == InputKind::CallLog     ? callLogs
         : kinds[i] == InputKind::SmsBackup ? smsBackups
         : kinds[i] == InputKind::Bill      ? bills
                                            : tariffFiles)
            .push_back(options.files[i]);
    if (callLogs.empty() && bills.empty()) {
        say("Не задан журнал звонков: первым после параметров идёт журнал звонков (XML, JSON или "
            "CSV) или детализация счёта оператора.");
        return ExitStatus::usageError;
    }

    const std::optional<std::vector<NamedTariff>> tariffs =
        readTariffFiles(tariffFiles, options.decimalSeparator);
    if (!tariffs)
        return ExitStatus::fileError;

    CallLogOptions logOptions;
    logOptions.zone = zone;
    if (!options.sim.empty())
        logOptions.sim = options.sim;
    logOptions.columns = options.columns;
    logOptions.dateOrder = dateOrderOfKey(options.dateOrder);
    // The numbers are told apart only as the tariffs' free numbers need.
    NumberClasses numberClasses(freeNumberLists(*tariffs));
    if (!numberClasses.empty())
        logOptions.numberClasses = &numberClasses;
    std::vector<std::vector<Call>> calls;
    SkipCounts skipped;
    std::optional<std::uint64_t> stoppedAt; // of the first log read only in part
    forbidCoreImage();
    for (const std::string& file : callLogs) {
        const bool read = readLogFile(file, [&] {
            CallLog log = readCallLog(file, logOptions);
            for (const std::string& entry : log.unreadable)
                sayAbout(file, shownErrorText(entry));
            for (std::size_t k = 0; k < kSkipKindCount; ++k)
                skipped.counts[k] += log.skipped.counts[k];
            if (!stoppedAt)
                stoppedAt = log.stoppedAt;
            calls.push_back(std::move(log.calls));
        });
        // The reading's duplicate check leaves tens of megabytes of a big
        // log's heap free but resident: given back before the calls are
        // placed and priced.
        malloc_trim(0);
        if (!read)
            return ExitStatus::fileError;
    }
    // The bills' calls and messages count on their days; the logs' of those
    // days are left out (the operator's durations win).
    BillUsage billUsage;
    if (!bills.empty()) {
        if (!readBills(bills, numberClasses, *zone, billUsage))
            return ExitStatus::fileError;
        if (const std::optional<CallPeriod>& days = billUsage.counts.days) {
            for (std::vector<Call>& log : calls)
                billUsage.counts.logCallsReplaced += leaveOutBillDays(log, *days, *zone);
        }
        calls.push_back(std::move(billUsage.calls));
    }
    // The logs' calls moved into one list, freed by the report once placed
    // in the zone.
    Merged<Call> merged = mergedCalls(std::move(calls));
    const bool anyCall = !merged.entries.empty();
    skipped.counts[static_cast<std::size_t>(SkipKind::Duplicate)] += merged.copies;

    std::vector<std::vector<Sms>> messages;
    for (const std::string& file : smsBackups) {
        const bool read = readLogFile(file, [&] {
            SmsLog log = readSmsBackupFile(file);
            for (const std::string& entry : log.unreadableNotes)
                sayAbout(file, shownErrorText(entry));
            messages.push_back(std::move(log.messages));
        });
        if (!read)
            return ExitStatus::fileError;
    }

    if (!bills.empty()) {
        if (const std::optional<CallPeriod>& days = billUsage.counts.days) {
            for (std::vector<Sms>& backup : messages)
                billUsage.counts.logMessagesReplaced += leaveOutBillDays(backup, *days, *zone);
        }
        messages.push_back(std::move(billUsage.messages));
    }
    const std::vector<Sms> sentAndReceived = mergedMessages(messages).entries;
    UsageLogs logs{.calls = merged.entries,
                   .releasableCalls = &merged.entries,
                   .skipped = skipped,
                   .messages = smsBackups.empty() && bills.empty() ? nullptr : &sentAndReceived,
                   .from = from,
                   .to = to,
                   .dataMegabytesPerMonth = dataMegabytes,
                   .billingDay = billingDay,
                   .numberClasses = &numberClasses,
                   .bill = bills.empty() ? nullptr : &billUsage.counts,
                   .billData = billUsage.data};
    UsageReport report = usageReport(logs, *zone, *tariffs);
    report.stoppedAt = stoppedAt;
    if (report.period.days() <= 0) {
        sayAbout(callLogs.empty() ? bills.front() : callLogs.front(),
                 !anyCall ? "в журнале нет ни одного разговора, который учитывается."
                          : "в заданном периоде нет ни одного звонка.");
        return ExitStatus::fileError;
    }
    if (!report.otherBillingDays.empty())
        say(otherBillingDaysNotice(report));

    const Currency currency = currencyOfKey(options.currency);
    const auto write = options.format == "text"  ? writeUsageText
                       : options.format == "csv" ? writeUsageCsv
                                                 : writeUsageJson;
    if (!writeResult(options.output, [&](const OutputSink& sink) {
            write(report, currency, options.decimalSeparator, sink);
        }))
        return ExitStatus::fileError;
    // What was read is written, but it is not the whole log.
    ExitStatus status = stoppedAt ? ExitStatus::partialLog : ExitStatus::success;
    for (const PricedTariff& tariff : report.tariffs) {
        if (tariff.error) {
            say(visibleText(tariff.name) + ": " + shownErrorText(*tariff.error));
            status = ExitStatus::calculationError;
        }
    }
    return status;
}

} // namespace tariff
