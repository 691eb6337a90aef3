#include "core/tariff/tariff_terms.h"

#include "core/tariff/named_tariff.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace tariff {

namespace {

// A row names what differs from TariffTerm's defaults; g++ 12 warns about
// the members a designated initializer leaves to them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The calculator's inputs: the display format follows the decimal places.
constexpr TariffTerm general(std::string_view name, TermGroup group, TermKind kind,
                             std::string_view caption, std::string_view unit, int decimals,
                             int storedOrder, Extended TariffParameters::*member,
                             ShareColumn share = {}) {
    TariffTerm term{.name = name, .group = group, .kind = kind, .caption = caption, .unit = unit};
    term.decimals = decimals;
    term.share = share;
    term.input = {.general = member, .storedOrder = storedOrder};
    return term;
}

constexpr TariffTerm direction(std::string_view name, DirectionTariff TariffParameters::*side,
                               TermKind kind, std::string_view caption, std::string_view unit,
                               int decimals, int storedOrder, Extended DirectionTariff::*member,
                               ShareColumn share = {}) {
    const TermGroup group =
        side == &TariffParameters::incoming ? TermGroup::Incoming : TermGroup::Outgoing;
    TariffTerm term{.name = name, .group = group, .kind = kind, .caption = caption, .unit = unit};
    term.decimals = decimals;
    term.share = share;
    term.input = {.direction = side, .member = member, .storedOrder = storedOrder};
    return term;
}

// A term kept in a member of CallTerms.
template <auto Member> constexpr TermMember callTerm() {
    return {[](const CallTerms& terms) { return static_cast<Extended>(terms.*Member); },
            [](CallTerms& terms, Extended value) {
                terms.*Member =
                    static_cast<std::remove_reference_t<decltype(terms.*Member)>>(value);
            }};
}

constexpr std::string_view kRubles = "руб.";
constexpr std::string_view kDollars = "$";
constexpr std::string_view kPercent = "%";
constexpr std::string_view kSeconds = "сек.";
constexpr std::string_view kDayPrice = "Дневной тариф (за е.т.)";
constexpr std::string_view kNightPrice = "Ночной тариф (за е.т.)";
constexpr std::string_view kNightShare = "Ночных разговоров";
constexpr std::string_view kFreeShare = "Разговоров в пределах защитного интервала";
constexpr std::string_view kGrace = "Бесплатны звонки до";
constexpr std::string_view kGraceNote = ": звонок не длиннее его бесплатен";
constexpr std::string_view kMinimum = "Минимум тарификации звонка";
constexpr std::string_view kMinimumNote =
    ": звонок дольше защитного интервала оплачивается не меньше";
constexpr std::string_view kMegabytes = "МБ";

using Pricing = PlanPricing;

// A price or a fee of the plan terms: four decimals, as the call prices.
constexpr TariffTerm money(std::string_view name, TermGroup group, std::string_view caption,
                           std::string_view editorLabel, TermHelp help,
                           Pricing pricing = Pricing::Model) {
    TariffTerm term{.name = name,
                    .group = group,
                    .kind = TermKind::Money,
                    .caption = caption,
                    .editorLabel = editorLabel,
                    .help = help};
    term.decimals = 4;
    term.pricing = pricing;
    return term;
}

// A whole number of the plan terms, of at most six digits.
constexpr TariffTerm whole(std::string_view name, TermGroup group, std::string_view caption,
                           std::string_view unit, std::string_view unitWords, TermHelp help,
                           Pricing pricing = Pricing::Model, Extended smallest = 0,
                           Extended largest = 999999) {
    TariffTerm term{.name = name,
                    .group = group,
                    .kind = TermKind::Whole,
                    .caption = caption,
                    .unit = unit,
                    .unitWords = unitWords,
                    .defaultValue = smallest,
                    .smallest = smallest,
                    .largest = largest,
                    .help = help};
    term.pricing = pricing;
    return term;
}

constexpr auto kIn = &TariffParameters::incoming;
constexpr auto kOut = &TariffParameters::outgoing;
using G = TermGroup;
using K = TermKind;

// The one table of a tariff's terms. A new term is a row here, after the
// others (the Tab order and the files' order are the table's).
// clang-format off
constexpr std::array kRows{
    // The calculator's inputs: name, group or side, kind, caption, unit, decimals, place among
    // the stored values, member, and for a share the usage report's columns of the log's value.
    general("Curs",           G::General,  K::Decimal, "Курс доллара", kRubles, 1, 1, &TariffParameters::exchangeRate),
    general("Ab",             G::General,  K::Money,   "Абонентская плата", kDollars, 1, 0, &TariffParameters::monthlyFee),
    general("InTotal",        G::Incoming, K::Decimal, "Всего входящих звонков", kPercent, 0, 5, &TariffParameters::incomingShare,
            {0, "Вх.%", "incomingShare", "incomingShare"}),
    direction("InPoint",      kIn,  K::Decimal, "Единица тарификации (е.т.)", kSeconds, 0, 4, &DirectionTariff::billingUnitSeconds),
    direction("InDay",        kIn,  K::Money,   kDayPrice,   kDollars, 4, 2, &DirectionTariff::dayPrice),
    direction("InNight",      kIn,  K::Money,   kNightPrice, kDollars, 4, 3, &DirectionTariff::nightPrice),
    direction("InNightProc",  kIn,  K::Decimal, kNightShare, kPercent, 0, 6, &DirectionTariff::nightShare,
              {1, "Ночь вх.%", "nightShareIncoming", "nightShare.incoming"}),
    direction("InFree",       kIn,  K::Decimal, kFreeShare,  kPercent, 0, 7, &DirectionTariff::graceShare,
              {3, "Защ. вх.%", "graceShareIncoming", "graceShare.incoming"}),
    // The outgoing billing-unit label has no parentheses.
    direction("OutPoint",     kOut, K::Decimal, "Единица тарификации е.т.", kSeconds, 0, 11, &DirectionTariff::billingUnitSeconds),
    direction("OutDay",       kOut, K::Money,   kDayPrice,   kDollars, 4, 8, &DirectionTariff::dayPrice),
    direction("OutNight",     kOut, K::Money,   kNightPrice, kDollars, 4, 9, &DirectionTariff::nightPrice),
    direction("OutNightProc", kOut, K::Decimal, kNightShare, kPercent, 0, 10, &DirectionTariff::nightShare,
              {2, "Ночь исх.%", "nightShareOutgoing", "nightShare.outgoing"}),
    direction("OutFree",      kOut, K::Decimal, kFreeShare,  kPercent, 0, 12, &DirectionTariff::graceShare,
              {4, "Защ. исх.%", "graceShareOutgoing", "graceShare.outgoing"}),

    // The terms a log of real calls is priced by. The night, under the
    // general values: both directions' night prices apply in it.
    TariffTerm{.name = "NightStart", .group = G::General, .kind = K::ClockTime, .caption = "Ночь с",
               .defaultValue = 22 * 60, .editorLabel = "Ночь &с", .writtenWith = "NightEnd",
               .help = {"начало ночи", ""}, .member = callTerm<&CallTerms::nightStartMinute>()},
    TariffTerm{.name = "NightEnd", .group = G::General, .kind = K::ClockTime, .caption = "Ночь до",
               .defaultValue = 8 * 60, .editorLabel = "до", .joinsPreviousRow = true,
               .writtenWith = "NightStart", .help = {"конец ночи", ""},
               .member = callTerm<&CallTerms::nightEndMinute>()},
    // In the unit the billing unit is given in.
    TariffTerm{.name = "InGraceSeconds", .group = G::Incoming, .kind = K::Whole, .caption = kGrace,
               .unit = kSeconds, .unitWords = "секунд", .largest = CallTerms::kMaxGraceSeconds,
               .help = {"защитный интервал входящих", kGraceNote},
               .member = callTerm<&CallTerms::incomingGraceSeconds>()},
    TariffTerm{.name = "OutGraceSeconds", .group = G::Outgoing, .kind = K::Whole, .caption = kGrace,
               .unit = kSeconds, .unitWords = "секунд", .largest = CallTerms::kMaxGraceSeconds,
               .help = {"защитный интервал исходящих", kGraceNote},
               .member = callTerm<&CallTerms::outgoingGraceSeconds>()},

    // The terms of a tariff as operators sell them today: fees, packages,
    // SMS and data, minimum talk, connection fees, free numbers and the
    // billing month. Kept by the table; the replay and the cost model find
    // them by name.
    TariffTerm{.name = "Currency", .group = G::General, .kind = K::Currency, .caption = "Валюта цен",
               .defaultValue = kUsd, .help = {"валюта всех цен и плат тарифа", ": с RUB точная стоимость в рублях, в долларах — рубли / Curs_Value"}},
    money("DailyFee",          G::General,  "Плата в день", "", {"плата за каждый день расчётного месяца", ", прибавляется к Ab_Value"}),
    whole("OutPackageMinutes", G::Outgoing, "Минут в пакете", "мин.", "минут", {"исходящие минуты, включённые в месяц", ""}),
    whole("PackageSms",        G::Outgoing, "SMS в пакете", "шт.", "сообщений", {"части исходящих SMS, включённые в месяц", ""}),
    money("SmsPrice",          G::Outgoing, "Цена SMS сверх пакета", "", {"цена части SMS сверх пакета", ""}),
    whole("PackageMegabytes",  G::General,  "Интернет в пакете", kMegabytes, "мегабайт", {"мобильный интернет, включённый в месяц", " (1 МБ = 1024 КБ)"}),
    whole("DataStepMegabytes", G::General,  "Шаг интернета сверх пакета", kMegabytes, "мегабайт", {"шаг, которым продаётся интернет сверх пакета", ""}, Pricing::Model, 1),
    money("DataStepPrice",     G::General,  "Цена шага интернета", "", {"цена каждого начатого шага сверх пакета", ""}),
    whole("InMinimumSeconds",  G::Incoming, kMinimum, kSeconds, "секунд", {"минимум тарификации входящих", kMinimumNote}, Pricing::SingleCalls, 0, CallTerms::kMaxGraceSeconds),
    whole("OutMinimumSeconds", G::Outgoing, kMinimum, kSeconds, "секунд", {"минимум тарификации исходящих", kMinimumNote}, Pricing::SingleCalls, 0, CallTerms::kMaxGraceSeconds),
    money("OutConnectionFee",  G::Outgoing, "Плата за соединение", "", {"плата за каждый исходящий звонок дольше защитного интервала", ", также в пределах пакета"}, Pricing::SingleCalls),
    TariffTerm{.name = "FreeNumbers", .group = G::Outgoing, .kind = K::Prefixes, .caption = "Бесплатные номера",
               .help = {"начала бесплатных номеров", ": исходящий звонок на такой номер бесплатен и не расходует пакет"},
               .hint = "Сравниваются только цифры; 8 и ещё 10 цифр — то же, что 7 и эти 10 цифр: "
                       "«8 (916) 123-45-67» и «+7 916 123-45-67» начинаются с 7916.",
               .pricing = Pricing::SingleCalls},
    whole("BillingDay",        G::General,  "День начала расчётного месяца", "", "", {"день месяца, с которого начинается расчётный месяц", ""}, Pricing::Months, 1, 28),
};

// Where the editor and the help show each term, in their order: what a user
// sets first (the fees), then what the package holds, then what each call
// costs (within a direction its own prices first, the shares a call log can
// give last), then SMS and data past the package, then the free numbers.
struct EditorPlace {
    EditorGroup group;
    std::string_view term;
};
using E = EditorGroup;
constexpr EditorPlace kEditorLayout[] = {
    {E::General, "Curs"}, {E::General, "Currency"}, {E::General, "Ab"},
    {E::General, "DailyFee"}, {E::General, "BillingDay"},
    {E::Package, "OutPackageMinutes"}, {E::Package, "PackageSms"}, {E::Package, "PackageMegabytes"},
    {E::Calls, "NightStart"}, {E::Calls, "NightEnd"},
    {E::Calls, "InPoint"}, {E::Calls, "InMinimumSeconds"}, {E::Calls, "InDay"}, {E::Calls, "InNight"},
    {E::Calls, "InGraceSeconds"}, {E::Calls, "InTotal"}, {E::Calls, "InNightProc"}, {E::Calls, "InFree"},
    {E::Calls, "OutPoint"}, {E::Calls, "OutMinimumSeconds"}, {E::Calls, "OutDay"}, {E::Calls, "OutNight"},
    {E::Calls, "OutGraceSeconds"}, {E::Calls, "OutConnectionFee"}, {E::Calls, "OutNightProc"},
    {E::Calls, "OutFree"},
    {E::SmsAndData, "SmsPrice"}, {E::SmsAndData, "DataStepMegabytes"}, {E::SmsAndData, "DataStepPrice"},
    {E::FreeNumbers, "FreeNumbers"},
};
// clang-format on

#pragma GCC diagnostic pop

// The rows with the group the layout gives each; a row the layout does not
// place keeps the default and fails the checks below.
constexpr std::array<TariffTerm, kRows.size()> placedInEditor() {
    std::array<TariffTerm, kRows.size()> terms = kRows;
    for (TariffTerm& term : terms)
        for (const EditorPlace& place : kEditorLayout)
            if (place.term == term.name)
                term.editorGroup = place.group;
    return terms;
}

constexpr std::array<TariffTerm, kRows.size()> kTerms = placedInEditor();

// Every term placed once; the groups one after another in their order, and
// within «Звонки» the night window, the incoming and the outgoing terms each
// together, so each can stand under its caption.
constexpr bool layoutHolds() {
    if (std::size(kEditorLayout) != kRows.size())
        return false;
    for (const TariffTerm& term : kRows)
        if (std::ranges::count(kEditorLayout, term.name, &EditorPlace::term) != 1)
            return false;
    const auto rank = [](const EditorPlace& place) {
        int side = 0;
        for (const TariffTerm& term : kRows)
            if (term.name == place.term)
                side = static_cast<int>(term.group);
        return static_cast<int>(place.group) * 10 + (place.group == E::Calls ? side : 0);
    };
    for (std::size_t i = 1; i < std::size(kEditorLayout); ++i)
        if (rank(kEditorLayout[i - 1]) > rank(kEditorLayout[i]))
            return false;
    // A row that joins the one before it joins it in the editor too.
    for (std::size_t i = 1; i < std::size(kEditorLayout); ++i)
        for (std::size_t row = 1; row < kRows.size(); ++row)
            if (kRows[row].joinsPreviousRow && kRows[row].name == kEditorLayout[i].term &&
                kRows[row - 1].name != kEditorLayout[i - 1].term)
                return false;
    return true;
}
static_assert(layoutHolds(), "the editor's layout places a term twice, never or out of its group");

// --- What the table must be, checked when it compiles ---

static_assert(sizeof(TariffParameters) % sizeof(Extended) == 0,
              "TariffParameters holds extended values only");

constexpr bool inputsComeFirst() {
    for (std::size_t i = 0; i < kTerms.size(); ++i)
        if (kTerms[i].isInput() != (i < kInputTermCount))
            return false;
    return true;
}
static_assert(inputsComeFirst(), "one row per value of TariffParameters, before the other terms");

// Each input reaches a value of its own, so every value has its row.
constexpr bool eachInputHasItsOwnValue() {
    for (std::size_t written = 0; written < kInputTermCount; ++written) {
        TariffParameters params;
        kTerms[written].valueIn(params) = 1;
        Extended sum = 0;
        for (std::size_t read = 0; read < kInputTermCount; ++read)
            sum += kTerms[read].valueIn(params);
        if (sum != 1 || kTerms[written].valueIn(params) != 1)
            return false;
    }
    return true;
}
static_assert(eachInputHasItsOwnValue(), "two inputs share a value");

// Names the table's lookups can tell apart; that the keys differ without
// regard to letter case, as a section's keys are matched, the tariff files'
// tests check.
constexpr bool namesDiffer() {
    for (std::size_t i = 0; i < kTerms.size(); ++i)
        for (std::size_t j = i + 1; j < kTerms.size(); ++j)
            if (kTerms[i].name == kTerms[j].name)
                return false;
    return true;
}
static_assert(namesDiffer(), "two terms of one name");

constexpr const TariffTerm* termNamed(std::string_view name) {
    for (const TariffTerm& term : kTerms)
        if (term.name == name)
            return &term;
    return nullptr;
}

constexpr bool rowsHold() {
    const CallTerms defaults;
    for (std::size_t i = 0; i < kTerms.size(); ++i) {
        const TariffTerm& term = kTerms[i];
        const bool decimals = term.kind == TermKind::Decimal || term.kind == TermKind::Money;
        if (term.name.empty() || term.caption.empty() || term.decimals < 0)
            return false;
        if (term.isInput() && (!decimals || term.defaultValue != 0 || !term.writtenWith.empty()))
            return false; // the calculator's fields, 0 until restored or typed
        if (!term.isInput() && term.share.order >= 0)
            return false; // a log gives shares of inputs only
        if ((term.member.read == nullptr) != (term.member.write == nullptr))
            return false;
        if (term.member.read != nullptr && term.member.read(defaults) != term.defaultValue)
            return false; // CallTerms' own default differs from the row's
        if ((term.kind == TermKind::Currency || term.kind == TermKind::Prefixes) &&
            (term.isInput() || term.member.read != nullptr))
            return false; // the table keeps them: CallTerms has no member of their kinds
        if (term.kind == TermKind::Currency && term.defaultValue != kUsd &&
            term.defaultValue != kRub)
            return false;
        if (term.kind == TermKind::Prefixes && term.defaultValue != 0)
            return false;
        if (term.kind == TermKind::ClockTime &&
            (term.defaultValue < 0 || term.defaultValue >= CallTerms::kMinutesPerDay))
            return false;
        // Six digits at most, as wholeNumber reads them.
        if (term.kind == TermKind::Whole &&
            !(term.smallest <= term.defaultValue && term.defaultValue <= term.largest &&
              term.largest <= 999999))
            return false;
        if (!term.writtenWith.empty() && termNamed(term.writtenWith) == nullptr)
            return false;
        if (term.joinsPreviousRow && (i == 0 || kTerms[i - 1].group != term.group))
            return false;
    }
    return true;
}
static_assert(rowsHold(), "a row of the term table contradicts itself");

constexpr std::array<const TariffTerm*, kTerms.size()> inEditorOrder() {
    std::array<const TariffTerm*, kTerms.size()> terms{};
    for (std::size_t i = 0; i < std::size(kEditorLayout); ++i)
        terms.at(i) = termNamed(kEditorLayout[i].term);
    return terms;
}
constexpr std::array<const TariffTerm*, kTerms.size()> kEditorOrder = inEditorOrder();

constexpr std::size_t kShareCount = static_cast<std::size_t>(
    std::ranges::count_if(kTerms, [](const TariffTerm& t) { return t.share.order >= 0; }));

constexpr std::array<const TariffTerm*, kShareCount> inShareOrder() {
    std::array<const TariffTerm*, kShareCount> terms{};
    for (const TariffTerm& term : kTerms)
        if (term.share.order >= 0)
            terms.at(static_cast<std::size_t>(term.share.order)) = &term;
    return terms;
}

// Fails to compile when a share's column is out of range; two in one column
// leave another null.
constexpr std::array<const TariffTerm*, kShareCount> kShares = inShareOrder();
static_assert(std::ranges::none_of(kShares, [](const TariffTerm* t) { return t == nullptr; }),
              "two shares in one column of the usage report");

constexpr std::array<const TariffTerm*, kInputTermCount> inStoredOrder() {
    std::array<const TariffTerm*, kInputTermCount> terms{};
    for (std::size_t i = 0; i < kInputTermCount; ++i)
        terms.at(static_cast<std::size_t>(kTerms[i].input.storedOrder)) = &kTerms[i];
    return terms;
}

// Fails to compile when two inputs claim one place (one place is left null)
// or a place is out of range.
constexpr std::array<const TariffTerm*, kInputTermCount> kStoredInputs = inStoredOrder();
static_assert(std::ranges::none_of(kStoredInputs, [](const TariffTerm* t) { return t == nullptr; }),
              "two inputs in one place of the settings file");

// An input kept as a held term would be lost to the calculator's formulas.
void checkNotInput(const TariffTerm& term) {
    if (term.isInput())
        throw std::logic_error("the calculator's input " + std::string(term.name) +
                               " is not a call term");
}

} // namespace

Extended TariffTerm::valueIn(const CallTerms& terms) const {
    checkNotInput(*this);
    return member.read != nullptr ? member.read(terms) : terms.held.value(*this);
}

void TariffTerm::setIn(CallTerms& terms, Extended value) const {
    checkNotInput(*this);
    if (member.write != nullptr)
        member.write(terms, value);
    else
        terms.held.set(*this, value);
}

Extended TariffTerm::valueIn(const NamedTariff& tariff) const {
    return isInput() ? valueIn(tariff.params) : valueIn(tariff.terms);
}

void TariffTerm::setIn(NamedTariff& tariff, Extended value) const {
    if (isInput())
        valueIn(tariff.params) = value;
    else
        setIn(tariff.terms, value);
}

const NumberPrefixes& TariffTerm::prefixesIn(const CallTerms& terms) const {
    return terms.held.prefixes(*this);
}

void TariffTerm::setPrefixesIn(CallTerms& terms, NumberPrefixes prefixes) const {
    if (kind != TermKind::Prefixes)
        throw std::logic_error(std::string(name) + " is not a list of number prefixes");
    terms.held.setPrefixes(*this, std::move(prefixes));
}

bool TariffTerm::isDefaultIn(const NamedTariff& tariff) const {
    if (kind == TermKind::Prefixes)
        return prefixesIn(tariff.terms).empty();
    return valueIn(tariff) == defaultValue;
}

std::span<const TariffTerm> tariffTerms() {
    return kTerms;
}

std::span<const TariffTerm* const> editorTerms() {
    return kEditorOrder;
}

std::span<const TariffTerm, kInputTermCount> inputTerms() {
    return std::span(kTerms).first<kInputTermCount>();
}

std::span<const TariffTerm* const, kInputTermCount> storedInputTerms() {
    return kStoredInputs;
}

std::span<const TariffTerm> otherTerms() {
    return std::span(kTerms).subspan(kInputTermCount);
}

std::span<const TariffTerm* const> shareTerms() {
    return kShares;
}

const TariffTerm* findTerm(std::string_view name) {
    return termNamed(name);
}

const TariffTerm& tariffTerm(std::string_view name) {
    if (const TariffTerm* term = termNamed(name))
        return *term;
    throw std::out_of_range("no tariff term " + std::string(name));
}

std::size_t termIndex(const TariffTerm& term) {
    return static_cast<std::size_t>(&term - kTerms.data());
}

} // namespace tariff
