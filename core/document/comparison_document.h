#pragma once

#include "core/calc/tariff_params.h"
#include "core/call_log/call_log.h"
#include "core/document/call_log_pricing.h"
#include "core/document/recovery_copy.h"
#include "core/document/tariff_looks.h"
#include "core/tariff/named_tariff.h"
#include "core/tariff_file/tariff_file.h"
#include "core/usage/usage_report.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tariff {

struct KeptFile;

// A comparison's name for titles and questions: its file's name without the
// folder, or «новое сравнение» for none ("").
std::string comparisonName(const std::string& path);

// A comparison as the user edits it, without any window: its tariffs in
// order, their names kept unique (tariff_names) and each with its look for
// its life in the comparison (TariffLooks), whether it changed since it
// was opened or saved, the file it belongs to and whether that file holds
// more than the comparison (the calculator's settings, other sections or
// keys, lines that are not INI), which saving over it would lose, so that it
// is saved only under another name. Beside them its RecoveryCopy, and the
// user's call log with the tariffs priced on it (CallLogPricing), which it
// keeps in step with the tariffs. The comparison window lays it out, asks
// and shows; paths are the file system's bytes.
//
// Tariffs are addressed by index; a command given an index out of range
// changes nothing. Errors are thrown as Error naming the file.
class ComparisonDocument {
public:
    // No current tariff, as an index.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // settingsFiles: the calculator's and the comparison's own settings files,
    // never saved over, however their names are spelled.
    ComparisonDocument(std::vector<std::string> settingsFiles, char decimalSeparator);

    const std::vector<NamedTariff>& tariffs() const { return m_tariffs; }
    bool modified() const { return m_modified; }

    // --- Tariff commands: each returns the index of the tariff to show ---

    // A tariff named «Тариф N» (N its place), made unique, at the end, with
    // the values and terms of from (the calculator's tariff), or without one,
    // or when from cannot be priced, the starter tariff's values.
    std::size_t addTariff(const std::optional<NamedTariff>& from = std::nullopt);
    // The tariffs at the end, each name made unique; kNone when there are
    // none (nothing changes then).
    std::size_t addTariffs(std::vector<NamedTariff> tariffs);
    // A copy right after the tariff, its name made unique ("A" -> "A (2)").
    std::size_t duplicate(std::size_t index);
    // The tariff that took its place, the new last one, or kNone when none is
    // left.
    std::size_t remove(std::size_t index);
    // By places up (-1: one up) or down, the tariffs between moving one
    // place the other way; past an end nothing changes.
    std::size_t move(std::size_t index, int by);
    // Gives the tariff the wanted name made unique among the others (what a
    // section can hold, then "(2)"...), which is returned; "" for an index
    // out of range.
    std::string rename(std::size_t index, std::string_view wanted);
    // Whether the values differed and were taken.
    bool setValues(std::size_t index, const TariffParameters& params);
    // The terms a call log is priced by (night window, grace intervals);
    // whether they differed and were taken.
    bool setTerms(std::size_t index, const CallTerms& terms);

    // The tariffs as they were at an earlier step (undo, redo): they become
    // the comparison's as they are, names and all.
    void setTariffs(std::vector<NamedTariff> tariffs);
    // The undo history knows whether the tariffs are back as they were saved.
    void setModified(bool modified) { m_modified = modified; }

    // --- The file ---

    // Absolute, "" for a new comparison.
    const std::string& path() const { return m_path; }
    bool saveAsOnly() const { return m_saveAsOnly; }
    // Saving must ask for a file: a new comparison, or a file that may only be
    // saved under another name.
    bool needsNewFile() const { return m_path.empty() || m_saveAsOnly; }
    std::string displayName() const { return comparisonName(m_path); }
    // The file's folder, "" for a new comparison.
    std::string folder() const;
    // For a file that may only be saved under another name: "NAME
    // (сравнение).ini" beside it, or "NAME (сравнение 2).ini" and so on when
    // that exists; for a settings file, which lives in a hidden folder, in
    // documentsFolder (the user's documents) instead.
    std::string proposedName(const std::string& documentsFolder) const;

    // Reads a file's tariffs, for opening or adding: a file without tariffs is
    // an error too. The file's name is added to a reading error.
    TariffFileContents read(const std::string& path) const;

    // A new comparison: no tariffs, no file, not modified.
    void clear();
    // The file's tariffs become the comparison, unmodified, and it the
    // comparison's file. Returns what the reader mended or guessed, ending
    // with a notice that it can only be saved under another name when it
    // holds more than tariffs or is a settings file.
    std::vector<std::string> open(const std::string& path);
    // Adds the file's tariffs; returns the reader's notices.
    std::vector<std::string> addFromFile(const std::string& path);
    // Throws the Error that saveTo would refuse the file with: a settings
    // file, the call log and, for a comparison that may only be saved under
    // another name, its own file.
    void checkSaveTarget(const std::string& path) const;
    // Writes the comparison to the file, which becomes its file, and it is
    // no longer modified; the tariffs' looks only when they are not those
    // of their places (TariffLooks::byPlace). Refuses (throws) what
    // checkSaveTarget does.
    // Its recovery copy, if any, is left to the caller to remove and forget.
    void saveTo(const std::string& path);
    // Throws Error naming the file when an export (a picture, a table, a
    // PDF) to path would replace a file of this session: a settings file,
    // the call log, the comparison's file or one its tariffs were added from.
    void refuseExportTo(const std::string& path) const;

    // --- The recovery copy ---

    // The copy this comparison is kept in, "" for none.
    const std::string& recoveryCopy() const { return m_recoveryCopy.path(); }
    // Writes the tariffs to the copy, which becomes the comparison's copy
    // (it is one made for it, or its own already).
    void keepIn(const std::string& copy) { m_recoveryCopy.keep(copy, m_tariffs); }
    // The comparison is no longer kept in its copy (the copy was removed,
    // or belongs to no open comparison now).
    void forgetRecoveryCopy() { m_recoveryCopy.forget(); }
    // A copy's tariffs become the comparison, with its changes unsaved; file
    // and saveAsOnly are what the copy was kept for ("" for a new one).
    void restore(std::vector<NamedTariff> tariffs, const std::string& copy, const std::string& file,
                 bool saveAsOnly);

    // --- My calls: a call log, its usage, every tariff priced on it ---
    // The log is not part of the comparison's file: loading or closing it
    // leaves the comparison unmodified. Numbers and names never get here.

    // The log read (reading may take long: the caller does it where it
    // likes, with readCallLog) becomes the comparison's, its calls placed in
    // the zone. Shares from the log are used from now on.
    void setCallLog(std::string path, const CallLog& log, const CallZone& zone);
    // The same for logs opened together (call logs and SMS backups).
    void setLogs(std::shared_ptr<const LoadedLogs> logs, const CallZone& zone);
    void closeCallLog();
    bool hasCallLog() const { return m_callLog.has_value(); }
    // The first call log's, "" without a log.
    const std::string& callLogPath() const;
    // Null without a log.
    const LoadedLogs* logs() const { return m_logs.get(); }
    // The day the billing months start on as the user set it (the window's
    // setting, as --billing-day), nothing for the tariffs' own.
    void setBillingDay(std::optional<unsigned> day);
    std::optional<unsigned> billingDay() const { return m_billingDay; }
    // The log's usage with every tariff priced on it, in the comparison's
    // order; nothing without a log. What the calls alone give is worked out
    // with the log; a tariff is priced again only after a command changed
    // it, so typing into one of many tariffs prices that one.
    const UsageReport* usage() const;

    // The tariff the calculator holds, priced on the log beside the
    // comparison's (what the cheapest saves against it), not one of them.
    void setCalculatorTariff(std::optional<NamedTariff> tariff);
    // Priced on the log; nothing without a log or a calculator's tariff.
    const PricedTariff* calculatorTariff() const;

    // Whether each tariff's line uses its shares from the log instead of the
    // typed ones (only while a log is loaded); the typed ones stay.
    bool sharesFromLog() const { return m_sharesFromLog && hasCallLog(); }
    void setSharesFromLog(bool on) { m_sharesFromLog = on; }
    // The tariffs as the chart, the table and the ranges price them: with
    // their shares from the log when those are used, else as typed.
    std::vector<NamedTariff> chartedTariffs() const;
    // One of them, without the others.
    NamedTariff chartedTariff(std::size_t index) const;

private:
    void changed();
    // The priced tariffs follow the tariffs: a command that changes, adds
    // or moves tariffs passes it on here.
    void priceAgain(std::size_t index);
    void pricedInserted(std::size_t index);
    void pricedResized();
    bool isSettingsFile(const std::string& path) const;
    // The settings files and the call log; withRead: the comparison's file
    // and the files its tariffs came from too.
    std::vector<KeptFile> keptFiles(bool withRead) const;
    void replaceTariffs(std::vector<NamedTariff> tariffs);
    // At the end, names made unique, looks as they are.
    void appendTariffs(std::vector<NamedTariff> tariffs);
    std::string uniqueName(std::string_view wanted, std::size_t except) const;

    std::vector<std::string> m_settingsFiles;
    char m_decimalSeparator;
    std::vector<NamedTariff> m_tariffs;
    TariffLooks m_looks;
    bool m_modified = false;
    std::string m_path;
    bool m_saveAsOnly = false;
    RecoveryCopy m_recoveryCopy;
    std::vector<std::string> m_filesRead; // that tariffs were added from

    std::shared_ptr<const LoadedLogs> m_logs;
    std::optional<CallLogPricing> m_callLog;
    std::optional<unsigned> m_billingDay;
    bool m_sharesFromLog = false;
    std::optional<NamedTariff> m_calculatorTariff;
};

} // namespace tariff
