#pragma once

#include "core/calc/extended.h"
#include "core/calc/number_text.h"
#include "core/calc/tariff_params.h"
#include "core/tariff/call_terms.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace tariff {

struct NamedTariff;

// The groups a tariff's terms stand in, in both windows and in the help.
enum class TermGroup { General, Incoming, Outgoing };

// The caption (UTF-8) each group stands under. The calculator's window puts
// the general ones in no group box.
constexpr std::string_view termGroupCaption(TermGroup group) {
    switch (group) {
    case TermGroup::General:
        return "Общие";
    case TermGroup::Incoming:
        return "Входящая связь";
    case TermGroup::Outgoing:
        return "Исходящая связь";
    }
    return {};
}

// The groups the comparison window's editor and the help show a tariff's
// terms in, as a user thinks of a tariff today: its fees, its package, its
// calls, its SMS and data, its free numbers. The calculator keeps TermGroup.
enum class EditorGroup { General, Package, Calls, SmsAndData, FreeNumbers };

inline constexpr EditorGroup kEditorGroups[] = {EditorGroup::General, EditorGroup::Package,
                                                EditorGroup::Calls, EditorGroup::SmsAndData,
                                                EditorGroup::FreeNumbers};

// The caption (UTF-8) each editor group stands under.
constexpr std::string_view editorGroupCaption(EditorGroup group) {
    switch (group) {
    case EditorGroup::General:
        return "Общие";
    case EditorGroup::Package:
        return "Пакет";
    case EditorGroup::Calls:
        return "Звонки";
    case EditorGroup::SmsAndData:
        return "SMS и интернет";
    case EditorGroup::FreeNumbers:
        return "Бесплатные номера";
    }
    return {};
}

// The group's name in the window's settings, where its folding is kept.
constexpr std::string_view editorGroupKey(EditorGroup group) {
    switch (group) {
    case EditorGroup::General:
        return "general";
    case EditorGroup::Package:
        return "package";
    case EditorGroup::Calls:
        return "calls";
    case EditorGroup::SmsAndData:
        return "smsAndData";
    case EditorGroup::FreeNumbers:
        return "freeNumbers";
    }
    return {};
}

// What a term's value is: how a file writes it, how a reader checks it and
// which field the comparison window takes it in.
enum class TermKind {
    Decimal,   // a number with `decimals` decimals, read as the calculator's fields read one
    Money,     // the same, a price or a fee in the tariff's currency
    ClockTime, // minutes after local midnight, written "HH:MM"
    Whole,     // a whole number of its unit, from `smallest` to `largest`
    Currency,  // the currency of the tariff's money: kUsd or kRub, written "USD" or "RUB"
    Prefixes,  // number prefixes of digits, written comma-separated; none by default
};

// The values of a Currency term.
inline constexpr int kUsd = 0;
inline constexpr int kRub = 1;

// The sign (UTF-8) after a money field of a tariff in that currency.
constexpr std::string_view currencySign(int code) {
    return code == kRub ? "₽" : "$";
}

// Which cost takes a term of a plan in: every one the replay by whole
// billing months; the model at a level of minutes those of Model.
enum class PlanPricing {
    None,        // no term of a plan
    Model,       // the model at a level of minutes and the replay by month
    SingleCalls, // needs single calls: the model leaves it out
    Months,      // only the replay by billing month
};

// Where the calculator keeps one of its inputs: a member of
// TariffParameters, of its own or in one direction's record.
struct InputPlace {
    DirectionTariff TariffParameters::*direction = nullptr; // nullptr for a general input
    Extended TariffParameters::*general = nullptr;
    Extended DirectionTariff::*member = nullptr;
    // The place among the stored values: the order the calculator's settings
    // file is read and written in, which has always differed from its window's.
    int storedOrder = -1;
};

// The member of CallTerms a term that is not an input is kept in. A term
// without one is kept by the table itself (CallTerms::held): a new term is
// one row, and code that prices it finds it by name.
struct TermMember {
    Extended (*read)(const CallTerms&) = nullptr;
    void (*write)(CallTerms&, Extended) = nullptr;
};

// The help's words on a term that is not an input: "<meaning>, <the kind of
// its value> (по умолчанию <default>)<note>".
struct TermHelp {
    std::string_view meaning;
    std::string_view note;
};

// An input a call log gives a value of, a share, as the usage report shows
// the log's value of it.
struct ShareColumn {
    int order = -1;            // left to right among the shares; -1: the log gives none
    std::string_view heading;  // the text table's, UTF-8
    std::string_view csvName;  // the CSV column's
    std::string_view jsonName; // "nightShare.incoming": a member of an object
};

// One term of a tariff: everything the tariff files, both windows, the help
// and the usage report need to know about it.
struct TariffTerm {
    // Its field's object name in both windows, and its key in a tariff
    // file's section; an input's key has "_Value" after it, as the
    // calculator's settings file keeps it.
    std::string_view name;
    TermGroup group = TermGroup::General;
    // Where the comparison window's editor and the help show it; within
    // «Звонки» a term of one direction stands under its TermGroup's caption.
    // Set from the editor's layout (editorTerms), which places every term.
    EditorGroup editorGroup = EditorGroup::General;
    TermKind kind = TermKind::Decimal;
    std::string_view caption;   // UTF-8, beside its field
    std::string_view unit;      // UTF-8, after its field; may be empty
    std::string_view unitWords; // the unit in full ("секунд") where it is spoken; empty: unit
    int decimals = 0;           // Decimal and Money
    Extended defaultValue = 0;
    Extended smallest = 0; // Whole
    Extended largest = 0;  // Whole
    // The comparison window's label, with the letter Alt takes ("Ночь &с");
    // empty: the caption.
    std::string_view editorLabel;
    // Stands on the line of the term before it, after its own label.
    bool joinsPreviousRow = false;
    // A term written whenever this one is, so that a pair stays together in
    // a file.
    std::string_view writtenWith;
    TermHelp help;
    // A sentence (UTF-8) under its field in the editor and after its words in
    // the help: how a value is read where that is not plain.
    std::string_view hint;
    ShareColumn share;
    InputPlace input;  // the calculator's inputs
    TermMember member; // the other terms
    // Which cost takes it in, for a term of a plan as operators sell it.
    PlanPricing pricing = PlanPricing::None;

    // A term of a plan (a package, a fee per day, minimum talk, a connection
    // fee, free numbers, the billing day; not the currency, which names the
    // money): a tariff that sets one is replayed by whole billing months, and
    // so is every tariff compared with it.
    constexpr bool isPlanTerm() const { return pricing != PlanPricing::None; }
    // Taken in by the model at a level of minutes as well.
    constexpr bool pricedByModel() const { return pricing == PlanPricing::Model; }
    // Needs single calls (minimum talk, connection fees, free numbers): the
    // model at a level of minutes leaves it out, and says so where it is
    // shown when a tariff sets it.
    constexpr bool leftOutOfModel() const { return pricing == PlanPricing::SingleCalls; }

    // One of the calculator's inputs: shown by the calculator, kept in its
    // settings file and in TariffParameters.
    constexpr bool isInput() const { return input.general != nullptr || input.member != nullptr; }
    constexpr NumberPattern displayFormat() const { return NumberPattern::required(decimals); }

    // An input's value; the term must be an input.
    constexpr Extended& valueIn(TariffParameters& params) const {
        return input.direction != nullptr ? (params.*input.direction).*input.member
                                          : params.*input.general;
    }
    constexpr Extended valueIn(const TariffParameters& params) const {
        return input.direction != nullptr ? (params.*input.direction).*input.member
                                          : params.*input.general;
    }
    // Another term's value; the term must not be an input.
    Extended valueIn(const CallTerms& terms) const;
    void setIn(CallTerms& terms, Extended value) const;
    // Any term's value.
    Extended valueIn(const NamedTariff& tariff) const;
    void setIn(NamedTariff& tariff, Extended value) const;
    // A Prefixes term's value; its number (valueIn) is always its default.
    const NumberPrefixes& prefixesIn(const CallTerms& terms) const;
    void setPrefixesIn(CallTerms& terms, NumberPrefixes prefixes) const;
    // Whether the tariff leaves the term at its default.
    bool isDefaultIn(const NamedTariff& tariff) const;
};

// The calculator's inputs, as many as TariffParameters has values; the
// table checks that it has a row for each.
inline constexpr std::size_t kInputTermCount = sizeof(TariffParameters) / sizeof(Extended);

// Every term of a tariff, in the comparison window's order, which is its Tab
// order and the order of a tariff file's section: the calculator's inputs
// first, in its window's order (Curs, Ab, InTotal, InPoint, ... OutFree),
// then the rest.
std::span<const TariffTerm> tariffTerms();

// Every term in the order the comparison window's editor and the help show
// them: group by group (kEditorGroups' order), within «Звонки» the night
// window first, then the incoming terms, then the outgoing ones.
std::span<const TariffTerm* const> editorTerms();

// The inputs: the first rows of the table.
std::span<const TariffTerm, kInputTermCount> inputTerms();

// The inputs in the order the calculator's settings file reads and writes
// them: Ab, Curs, InDay, ... OutFree.
std::span<const TariffTerm* const, kInputTermCount> storedInputTerms();

// The terms after the inputs.
std::span<const TariffTerm> otherTerms();

// The inputs a call log gives a value of (their share column), in the usage
// report's order, left to right.
std::span<const TariffTerm* const> shareTerms();

// nullptr when no term has that name (matched exactly).
const TariffTerm* findTerm(std::string_view name);

// The term of a name the code knows; throws std::out_of_range for any other.
const TariffTerm& tariffTerm(std::string_view name);

// The term's place in tariffTerms(), for a container that keeps one thing
// per term.
std::size_t termIndex(const TariffTerm& term);

} // namespace tariff
