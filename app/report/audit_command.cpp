#include "app/report/audit_command.h"

#include "app/report/billing_day_option.h"
#include "app/report/command_messages.h"
#include "app/report/tariff_files_read.h"
#include "core/audit/bill_auditor.h"
#include "core/bill/bill_file.h"
#include "core/bill/bill_texts.h"
#include "core/calc/checked_math.h"
#include "core/calc/error.h"
#include "core/compare/currency.h"
#include "core/files/core_image.h"
#include "core/files/file_error.h"
#include "core/formats/audit_formats.h"
#include "core/formats/safe_text.h"
#include "core/plan/number_classes.h"
#include "core/usage/input_kind.h"
#include "core/usage/tariff_plan_terms.h"

#include <algorithm>

namespace tariff {

namespace {

// What one unit of the tariff's currency is in the bill's: its own
// exchange rate (Curs_Value, rubles per dollar) when they differ.
Extended toBillCurrency(const NamedTariff& tariff, Currency bill) {
    const Currency own = pricedInRubles(tariff) ? Currency::rub : Currency::usd;
    if (own == bill)
        return 1;
    const Extended rate = tariff.params.exchangeRate;
    return own == Currency::usd ? rate : div(Extended{1}, rate);
}

} // namespace

ExitStatus runAudit(const AuditOptions& options) {
    std::optional<unsigned> billingDay;
    if (!readBillingDay(options.billingDay, billingDay))
        return ExitStatus::usageError;
    try {
        if (inputKindOfFile(options.bill) != InputKind::Bill) {
            sayAbout(options.bill, std::string(bill_text::kNotBill) + ".");
            return ExitStatus::fileError;
        }
    } catch (const Error& error) { // FileError
        sayFileError(options.bill, error);
        return ExitStatus::fileError;
    }
    const std::optional<std::vector<NamedTariff>> tariffs =
        readTariffFiles({options.tariffFile}, options.decimalSeparator);
    if (!tariffs)
        return ExitStatus::fileError;
    const auto chosen =
        options.tariffName.empty()
            ? tariffs->begin()
            : std::find_if(tariffs->begin(), tariffs->end(),
                           [&](const NamedTariff& t) { return t.name == options.tariffName; });
    if (chosen == tariffs->end()) {
        say(visibleText(options.tariffFile) + ": нет тарифа " + visibleText(options.tariffName) +
            ".");
        return ExitStatus::usageError;
    }
    const NamedTariff& tariff = *chosen;
    const unsigned day = billingDay.value_or(ownBillingDay(tariff).value_or(1));

    // The bill's numbers told apart only as the tariff's free numbers need.
    NumberClasses classes(freeNumberLists(std::span(&tariff, 1)));
    BillOptions billOptions;
    if (!classes.empty())
        billOptions.classifyNumber = [&classes](std::string_view digits) {
            return classes.classify(digits);
        };
    BillAudit audit;
    BillSummary summary;
    forbidCoreImage();
    try {
        const Currency currency = options.currency
                                      ? currencyOfKey(*options.currency)
                                      : (pricedInRubles(tariff) ? Currency::rub : Currency::usd);
        BillAuditor auditor(tariff.name, planTariff(tariff, classes),
                            toBillCurrency(tariff, currency), day);
        summary = readBill(options.bill, billOptions,
                           [&auditor](const BillRow& row) { auditor.add(row); });
        audit = auditor.finish();
    } catch (const BillError& error) {
        sayAbout(options.bill, visibleText(shownErrorText(error.message())));
        return ExitStatus::fileError;
    } catch (const FileError& error) {
        sayFileError(options.bill, error);
        return ExitStatus::fileError;
    } catch (const Error& error) { // MathError: the tariff's arithmetic
        say(visibleText(tariff.name) + ": " + shownErrorText(error.message()));
        return ExitStatus::calculationError;
    }
    // Rows that could not be read are named by their line, never counted
    // as charges that match.
    for (const std::string& note : summary.notes)
        sayAbout(options.bill, visibleText(note));
    if (summary.unreadable > summary.notes.size())
        sayAbout(options.bill, "не прочитано строк: " + std::to_string(summary.unreadable) + ".");

    const auto write = options.format == "text"  ? writeAuditText
                       : options.format == "csv" ? writeAuditCsv
                                                 : writeAuditJson;
    if (!writeResult(options.output,
                     [&](const OutputSink& sink) { write(audit, options.decimalSeparator, sink); }))
        return ExitStatus::fileError;
    return audit.rows.empty() ? ExitStatus::success : ExitStatus::differences;
}

} // namespace tariff
