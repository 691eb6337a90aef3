#include "app/report/usage_command.h"

#include "app/report/command_messages.h"
#include "app/report/tariff_files_read.h"
#include "core/calc/error.h"
#include "core/call_log/call_log.h"
#include "core/call_log/csv_columns.h"
#include "core/files/core_image.h"
#include "core/files/file_error.h"
#include "core/formats/safe_text.h"
#include "core/formats/usage_formats.h"
#include "core/tariff_file/tariff_file.h"
#include "core/usage/call_zone.h"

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

} // namespace

ExitStatus runUsage(const UsageOptions& options, const char* tzVariable) {
    std::optional<DayNumber> from;
    std::optional<DayNumber> to;
    if (!readDate(options.from, "--from", from) || !readDate(options.to, "--to", to))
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

    const std::optional<std::vector<NamedTariff>> tariffs =
        readTariffFiles(options.tariffFiles, options.decimalSeparator);
    if (!tariffs)
        return ExitStatus::fileError;

    CallLogOptions logOptions;
    logOptions.zone = zone;
    if (!options.sim.empty())
        logOptions.sim = options.sim;
    logOptions.columns = options.columns;
    logOptions.dateOrder = dateOrderOfKey(options.dateOrder);
    CallLog log;
    forbidCoreImage();
    try {
        log = readCallLog(options.callLog, logOptions);
    } catch (const CallLogError& error) {
        // The message names its line («строка 12: …»), as the notes on
        // unreadable entries do; it may show the file's column headings.
        sayAbout(options.callLog, visibleText(shownErrorText(error.message())));
        return ExitStatus::fileError;
    } catch (const Error& error) { // FileError
        sayFileError(options.callLog, error);
        return ExitStatus::fileError;
    }
    for (const std::string& entry : log.unreadable)
        sayAbout(options.callLog, shownErrorText(entry));

    UsageReport report = usageReport(log.calls, log.skipped, *zone, from, to, *tariffs);
    report.stoppedAt = log.stoppedAt;
    if (report.period.days() <= 0) {
        sayAbout(options.callLog, log.calls.empty()
                                      ? "в журнале нет ни одного разговора, который учитывается."
                                      : "в заданном периоде нет ни одного звонка.");
        return ExitStatus::fileError;
    }

    const Currency currency = currencyOfKey(options.currency);
    const auto write = options.format == "text"  ? writeUsageText
                       : options.format == "csv" ? writeUsageCsv
                                                 : writeUsageJson;
    if (!writeResult(options.output, [&](const OutputSink& sink) {
            write(report, currency, options.decimalSeparator, sink);
        }))
        return ExitStatus::fileError;
    // What was read is written, but it is not the whole log.
    ExitStatus status = log.stoppedAt ? ExitStatus::partialLog : ExitStatus::success;
    for (const PricedTariff& tariff : report.tariffs) {
        if (tariff.error) {
            say(visibleText(tariff.name) + ": " + shownErrorText(*tariff.error));
            status = ExitStatus::calculationError;
        }
    }
    return status;
}

} // namespace tariff
