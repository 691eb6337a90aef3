#include "core/document/comparison_document.h"

#include "core/calc/error.h"
#include "core/compare/compared_tariff.h"
#include "core/document/moved_item.h"
#include "core/document/starter_tariff.h"
#include "core/files/file_identity.h"
#include "core/files/kept_files.h"
#include "core/settings/ini_text.h"
#include "core/tariff_file/tariff_file_writer.h"
#include "core/tariff_file/tariff_names.h"
#include "core/usage/tariff_plan_terms.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace tariff {

namespace {

namespace fs = std::filesystem;

// How many numbered names are tried for a new file.
constexpr int kMaxNumbered = 100;

constexpr const char* kSaveAsOnlyNotice =
    "Кроме тарифов, в файле есть и другие данные; чтобы их не потерять, "
    "сравнение можно сохранить только под другим именем.";

// Made absolute and without "." and "..", links left as they are: the name
// the title, the recent files and the dialogs show.
std::string absolutePath(const std::string& path) {
    if (path.empty())
        return {};
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error)
        absolute = path;
    return absolute.lexically_normal().string();
}

std::string nameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

} // namespace

ComparisonDocument::ComparisonDocument(std::vector<std::string> settingsFiles,
                                       char decimalSeparator)
    : m_settingsFiles(std::move(settingsFiles)), m_decimalSeparator(decimalSeparator) {}

// --- Tariffs ---

std::string ComparisonDocument::uniqueName(std::string_view wanted, std::size_t except) const {
    return uniqueTariffName(wanted, [&](std::string_view name) {
        for (std::size_t i = 0; i < m_tariffs.size(); ++i)
            if (i != except && sameIniName(m_tariffs[i].name, name))
                return true;
        return false;
    });
}

std::size_t ComparisonDocument::addTariff(const std::optional<NamedTariff>& from) {
    // A calculator's tariff that cannot be priced (its billing units still
    // zero) would only show an error: no start for a newcomer either.
    const bool fromPriced = from && ComparedTariff(*from, ResultTable::levels()).takesPart();
    NamedTariff tariff = fromPriced ? *from : starterTariff();
    tariff.name = uniqueName("Тариф " + std::to_string(m_tariffs.size() + 1), kNone);
    m_looks.give(m_tariffs, std::span(&tariff, 1));
    m_tariffs.push_back(std::move(tariff));
    pricedResized();
    changed();
    return m_tariffs.size() - 1;
}

std::size_t ComparisonDocument::addTariffs(std::vector<NamedTariff> tariffs) {
    if (tariffs.empty())
        return kNone;
    m_looks.give(m_tariffs, tariffs);
    appendTariffs(std::move(tariffs));
    changed();
    return m_tariffs.size() - 1;
}

void ComparisonDocument::appendTariffs(std::vector<NamedTariff> tariffs) {
    // One set of names for the lot: a file of many tariffs is added in
    // linear time.
    TariffNames names;
    names.reserve(m_tariffs.size() + tariffs.size());
    for (const NamedTariff& tariff : m_tariffs)
        names.insert(tariff.name);
    m_tariffs.reserve(m_tariffs.size() + tariffs.size());
    for (NamedTariff& tariff : tariffs) {
        tariff.name = names.insertUnique(tariff.name);
        m_tariffs.push_back(std::move(tariff));
    }
    pricedResized();
}

std::size_t ComparisonDocument::duplicate(std::size_t index) {
    if (index >= m_tariffs.size())
        return kNone;
    NamedTariff copy = m_tariffs[index];
    copy.name = uniqueName(copy.name, kNone);
    m_looks.give(m_tariffs, std::span(&copy, 1));
    m_tariffs.insert(m_tariffs.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(copy));
    pricedInserted(index + 1);
    changed();
    return index + 1;
}

std::size_t ComparisonDocument::remove(std::size_t index) {
    if (index >= m_tariffs.size())
        return kNone;
    m_tariffs.erase(m_tariffs.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_callLog)
        m_callLog->removed(index);
    changed();
    if (m_tariffs.empty())
        return kNone;
    return std::min(index, m_tariffs.size() - 1);
}

std::size_t ComparisonDocument::move(std::size_t index, int by) {
    if (index >= m_tariffs.size())
        return kNone;
    const auto target = static_cast<std::ptrdiff_t>(index) + by;
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(m_tariffs.size()))
        return index;
    if (by == 0)
        return index;
    // Their prices move with them.
    moveItem(m_tariffs, index, static_cast<std::size_t>(target));
    if (m_callLog)
        m_callLog->moved(index, static_cast<std::size_t>(target));
    changed();
    return static_cast<std::size_t>(target);
}

std::string ComparisonDocument::rename(std::size_t index, std::string_view wanted) {
    if (index >= m_tariffs.size())
        return {};
    std::string name = uniqueName(wanted, index);
    if (name != m_tariffs[index].name) {
        m_tariffs[index].name = name;
        priceAgain(index);
        changed();
    }
    return name;
}

bool ComparisonDocument::setValues(std::size_t index, const TariffParameters& params) {
    if (index >= m_tariffs.size())
        return false;
    TariffParameters& current = m_tariffs[index].params;
    bool same = true;
    for (const TariffTerm& term : inputTerms())
        same = same && term.valueIn(params) == term.valueIn(current);
    if (same)
        return false;
    current = params;
    priceAgain(index);
    changed();
    return true;
}

void ComparisonDocument::setTariffs(std::vector<NamedTariff> tariffs) {
    m_looks.note(tariffs);
    m_tariffs = std::move(tariffs);
    if (m_callLog)
        m_callLog->replaced(m_tariffs.size());
    changed();
}

// --- The file ---

std::string comparisonName(const std::string& path) {
    return path.empty() ? std::string("новое сравнение") : nameOf(path);
}

std::string ComparisonDocument::folder() const {
    return m_path.empty() ? std::string() : fs::path(m_path).parent_path().string();
}

std::string ComparisonDocument::proposedName(const std::string& documentsFolder) const {
    const fs::path original(m_path);
    const std::string stem = original.stem().string();
    const fs::path folder =
        isSettingsFile(m_path) ? fs::path(documentsFolder) : original.parent_path();
    fs::path name;
    for (int n = 1; n <= kMaxNumbered; ++n) {
        std::string number;
        if (n > 1)
            number.append(" ").append(std::to_string(n));
        name = folder / (stem + " (сравнение" + number + ").ini");
        std::error_code error;
        if (!fs::exists(name, error))
            break;
    }
    return name.string();
}

bool ComparisonDocument::isSettingsFile(const std::string& path) const {
    for (const std::string& settings : m_settingsFiles)
        if (sameFile(path, settings))
            return true;
    return false;
}

std::vector<KeptFile> ComparisonDocument::keptFiles(bool withRead) const {
    std::vector<KeptFile> kept;
    for (const std::string& settings : m_settingsFiles)
        kept.push_back({settings, KeptKind::settings});
    if (m_logs)
        for (const std::string& log : m_logs->paths())
            kept.push_back({log, KeptKind::callLog});
    if (withRead) {
        if (!m_path.empty())
            kept.push_back({m_path, KeptKind::comparison});
        for (const std::string& read : m_filesRead)
            kept.push_back({read, KeptKind::tariffFile});
    }
    return kept;
}

void ComparisonDocument::refuseExportTo(const std::string& path) const {
    if (const std::optional<KeptFile> kept = keptFileAt(path, keptFiles(true)))
        throw Error("Экспорт не записан: " + keptFileText(nameOf(path), kept->kind) +
                    ". Выберите другое имя.");
}

TariffFileContents ComparisonDocument::read(const std::string& path) const {
    TariffFileContents contents;
    try {
        contents = readTariffFile(path, m_decimalSeparator);
    } catch (const Error& error) {
        throw Error(error.message() + ": " + path);
    }
    if (contents.tariffs.empty())
        throw Error("В файле нет тарифов: " + path);
    return contents;
}

void ComparisonDocument::replaceTariffs(std::vector<NamedTariff> tariffs) {
    m_tariffs.clear();
    pricedResized();
    m_looks.adopt(tariffs);
    appendTariffs(std::move(tariffs));
}

void ComparisonDocument::clear() {
    m_tariffs.clear();
    m_looks.clear();
    pricedResized();
    m_modified = false;
    m_path.clear();
    m_saveAsOnly = false;
    m_recoveryCopy.forget();
}

std::vector<std::string> ComparisonDocument::open(const std::string& path) {
    TariffFileContents contents = read(path);
    replaceTariffs(std::move(contents.tariffs));
    m_modified = false;
    m_path = absolutePath(path);
    m_filesRead.push_back(m_path);
    // The calculator's own file is never a comparison's, whatever it holds.
    m_saveAsOnly = contents.hasForeignContent || isSettingsFile(m_path);
    if (m_saveAsOnly)
        contents.notices.emplace_back(kSaveAsOnlyNotice);
    // A copy still left belongs to no open comparison now: offered at the
    // next start.
    m_recoveryCopy.forget();
    return std::move(contents.notices);
}

std::vector<std::string> ComparisonDocument::addFromFile(const std::string& path) {
    TariffFileContents contents = read(path);
    m_filesRead.push_back(absolutePath(path));
    addTariffs(std::move(contents.tariffs));
    return std::move(contents.notices);
}

void ComparisonDocument::checkSaveTarget(const std::string& path) const {
    // Compared as files, not as names: a link or a ".." gets no further.
    if (const std::optional<KeptFile> kept = keptFileAt(path, keptFiles(false)))
        throw Error("Сравнение не сохранено: " + keptFileText(nameOf(path), kept->kind) +
                    ". Выберите другое имя.");
    if (m_saveAsOnly && sameFile(path, m_path))
        throw Error("Сравнение не сохранено: кроме тарифов, в «" + nameOf(path) +
                    "» есть и другие данные, они были бы потеряны. Выберите другое имя.");
}

void ComparisonDocument::saveTo(const std::string& path) {
    checkSaveTarget(path);
    if (TariffLooks::byPlace(m_tariffs)) {
        // The file reads back with the same looks without a key for them:
        // one that has none stays as it was.
        std::vector<NamedTariff> plain = m_tariffs;
        for (NamedTariff& tariff : plain)
            tariff.look.reset();
        writeTariffFile(path, plain);
    } else {
        writeTariffFile(path, m_tariffs);
    }
    m_path = absolutePath(path);
    m_saveAsOnly = false;
    m_modified = false;
}

bool ComparisonDocument::setTerms(std::size_t index, const CallTerms& terms) {
    if (index >= m_tariffs.size() || m_tariffs[index].terms == terms)
        return false;
    m_tariffs[index].terms = terms;
    priceAgain(index);
    changed();
    return true;
}

void ComparisonDocument::changed() {
    m_modified = true;
}

void ComparisonDocument::priceAgain(std::size_t index) {
    if (m_callLog)
        m_callLog->changed(index);
}

void ComparisonDocument::pricedInserted(std::size_t index) {
    if (m_callLog)
        m_callLog->inserted(index);
}

// Tariffs added at the end or all removed.
void ComparisonDocument::pricedResized() {
    if (m_callLog)
        m_callLog->resized(m_tariffs.size());
}

// --- My calls ---

void ComparisonDocument::setCallLog(std::string path, const CallLog& log, const CallZone& zone) {
    setLogs(std::make_shared<const LoadedLogs>(loadedCallLog(std::move(path), log)), zone);
}

void ComparisonDocument::setLogs(std::shared_ptr<const LoadedLogs> logs, const CallZone& zone) {
    m_logs = std::move(logs);
    m_callLog.emplace(m_logs, zone, m_tariffs.size());
    m_callLog->setBillingDay(m_billingDay);
    m_sharesFromLog = true;
}

void ComparisonDocument::closeCallLog() {
    m_callLog.reset();
    m_logs.reset();
    m_sharesFromLog = false;
}

const std::string& ComparisonDocument::callLogPath() const {
    static const std::string none;
    return m_logs && !m_logs->callLogPaths.empty() ? m_logs->callLogPaths.front() : none;
}

void ComparisonDocument::setBillingDay(std::optional<unsigned> day) {
    m_billingDay = day;
    if (m_callLog)
        m_callLog->setBillingDay(day);
}

const UsageReport* ComparisonDocument::usage() const {
    return m_callLog ? &m_callLog->usage(m_tariffs) : nullptr;
}

void ComparisonDocument::setCalculatorTariff(std::optional<NamedTariff> tariff) {
    m_calculatorTariff = std::move(tariff);
    if (m_callLog)
        m_callLog->otherChanged();
}

const PricedTariff* ComparisonDocument::calculatorTariff() const {
    if (!m_callLog || !m_calculatorTariff)
        return nullptr;
    if (anyHasPlanTerms(m_tariffs))
        return m_callLog->otherByMonths(m_tariffs, *m_calculatorTariff);
    return &m_callLog->other(*m_calculatorTariff);
}

NamedTariff ComparisonDocument::chartedTariff(std::size_t index) const {
    NamedTariff tariff = m_tariffs.at(index);
    const UsageReport* report = sharesFromLog() ? usage() : nullptr;
    if (report != nullptr && report->tariffs.size() == m_tariffs.size())
        tariff.params = withLogShares(tariff.params, report->tariffs[index].shares);
    return tariff;
}

std::vector<NamedTariff> ComparisonDocument::chartedTariffs() const {
    std::vector<NamedTariff> tariffs = m_tariffs;
    const UsageReport* report = sharesFromLog() ? usage() : nullptr;
    if (report == nullptr || report->tariffs.size() != tariffs.size())
        return tariffs;
    for (std::size_t i = 0; i < tariffs.size(); ++i)
        tariffs[i].params = withLogShares(tariffs[i].params, report->tariffs[i].shares);
    return tariffs;
}

// --- The recovery copy ---

void ComparisonDocument::restore(std::vector<NamedTariff> tariffs, const std::string& copy,
                                 const std::string& file, bool saveAsOnly) {
    replaceTariffs(std::move(tariffs));
    m_modified = true;
    m_path = absolutePath(file);
    m_saveAsOnly = saveAsOnly;
    m_recoveryCopy.adopt(copy);
}

} // namespace tariff
