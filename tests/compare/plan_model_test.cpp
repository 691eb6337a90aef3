// The model at a level of minutes with plan terms, worked by hand: the
// package's corner, the fee of a mean month, the usage profile's SMS and
// data, a pair that crosses twice, rubles beside dollars.
#include "core/compare/ranges_text.h"
#include "core/compare/tariff_comparison.h"
#include "tests/support/named_terms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tariff {
namespace {

using test::tariffOf;

constexpr Extended kRub = 1; // the Currency term's value for rubles

// 300 ₽ a month with 300 outgoing minutes; half the talk incoming at 0,5 ₽ a
// minute, outgoing past the package 2 ₽ a minute. Outgoing minutes are half
// the talk, so the package runs out at 600 minutes: up to there 300 + 0,25 N
// (the incoming half alone), then 300 + 0,25 N + 2 (N/2 - 300) = 1,25 N - 300.
NamedTariff packageTariff() {
    return tariffOf("Пакет", {{"Currency", kRub},
                              {"Curs", 100},
                              {"Ab", 300},
                              {"InTotal", 50},
                              {"InPoint", 60},
                              {"InDay", 0.5L},
                              {"InNight", 0.5L},
                              {"OutPoint", 60},
                              {"OutDay", 2},
                              {"OutNight", 2},
                              {"OutPackageMinutes", 300}});
}

// No fee, 1,5 ₽ an outgoing minute: 0,25 N + 0,75 N = N.
NamedTariff perMinuteTariff() {
    return tariffOf("Поминутный", {{"Currency", kRub},
                                   {"Curs", 100},
                                   {"InTotal", 50},
                                   {"InPoint", 60},
                                   {"InDay", 0.5L},
                                   {"InNight", 0.5L},
                                   {"OutPoint", 60},
                                   {"OutDay", 1.5L},
                                   {"OutNight", 1.5L}});
}

std::size_t levelIndex(int minutes) {
    return static_cast<std::size_t>(minutes / 10 - 1);
}

std::vector<BreakEven> breakEvens(const TariffComparison& comparison, Currency currency) {
    std::vector<BreakEven> pairs;
    comparison.forEachBreakEven(currency, [&](const BreakEven& pair) { pairs.push_back(pair); });
    return pairs;
}

std::string breakEvenLine(const TariffComparison& comparison, Currency currency) {
    std::vector<std::string> names;
    for (const ComparedTariff& tariff : comparison.tariffs())
        names.push_back(tariff.name());
    return breakEvenText(breakEvens(comparison, currency).at(0), names, ',');
}

TEST(PlanModel, ThePackageCostIsFlatAtTheIncomingShareUpToItsCornerThenStraight) {
    const std::vector<NamedTariff> tariffs{packageTariff()};
    const TariffComparison comparison(tariffs);
    const ComparedTariff& tariff = comparison.tariffs()[0];
    ASSERT_TRUE(tariff.takesPart());
    struct Case {
        int minutes;
        Extended rubles;
        Extended dollars;
    };
    for (const Case& c :
         {Case{10, 302.5L, 3.025L}, Case{100, 325, 3.25L}, Case{590, 447.5L, 4.475L},
          Case{600, 450, 4.5L}, Case{610, 462.5L, 4.625L}, Case{1000, 950, 9.5L}}) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(tariff.cost(levelIndex(c.minutes), Currency::rub), c.rubles);
        EXPECT_EQ(tariff.cost(levelIndex(c.minutes), Currency::usd), c.dollars);
    }
    EXPECT_EQ(tariff.cellText(levelIndex(600), Currency::rub, ','), "450,0");

    const CostPieces rubles = tariff.pieces(Currency::rub);
    EXPECT_EQ(rubles.corner, 600);
    EXPECT_EQ(rubles.before.fee, 300);
    EXPECT_EQ(rubles.before.perMinute, 0.25L);
    EXPECT_EQ(rubles.after.fee, -300);
    EXPECT_EQ(rubles.after.perMinute, 1.25L);
    EXPECT_EQ(tariff.pieces(Currency::usd).corner, 600);
    EXPECT_EQ(tariff.pieces(Currency::usd).after.fee, -3);
    // Between the levels too, by the same steps.
    EXPECT_EQ(tariff.exactCost(300, Currency::rub), 375);
    EXPECT_EQ(tariff.exactCost(1200, Currency::rub), 1200);
}

TEST(PlanModel, APackageTariffAndAPerMinuteTariffCrossTwice) {
    const std::vector<NamedTariff> tariffs{perMinuteTariff(), packageTariff()};
    const TariffComparison comparison(tariffs);
    // 300 + 0,25 N = N at 400 (before the corner); 1,25 N - 300 = N at 1200.
    const auto& ranges = comparison.ranges(Currency::rub);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].tariff, 0u);
    EXPECT_EQ(ranges[0].from, 0);
    EXPECT_EQ(ranges[0].to, Extended{400});
    EXPECT_EQ(ranges[1].tariff, 1u);
    EXPECT_EQ(ranges[1].to, Extended{1200});
    EXPECT_EQ(ranges[2].tariff, 0u);
    EXPECT_FALSE(ranges[2].to);
    EXPECT_EQ(cheapestRangesText(comparison, Currency::rub, ','),
              "0–400,0 мин: Поминутный; 400,0–1200,0 мин: Пакет; от 1200,0 мин: Поминутный");

    const auto pairs = breakEvens(comparison, Currency::rub);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].minutes, (Crossings{400, 1200}));
    EXPECT_EQ(breakEvenLine(comparison, Currency::rub),
              "Поминутный — Пакет: 400,0 мин; 1200,0 мин");
    // The same talk times in dollars: both at 100 ₽ a dollar.
    EXPECT_EQ(breakEvenLine(comparison, Currency::usd),
              "Поминутный — Пакет: 400,0 мин; 1200,0 мин");
    // The table's levels name the cheapest by the same costs.
    EXPECT_EQ(comparison.cheapest(Currency::rub)[levelIndex(300)], 0u);
    EXPECT_EQ(comparison.cheapest(Currency::rub)[levelIndex(800)], 1u);
}

TEST(PlanModel, BreakEvensOfPiecesWorkedByHand) {
    // before: {fee, slope}, corner, after: the costs of two tariffs.
    struct Case {
        const char* name;
        CostPieces a;
        CostPieces b;
        Crossings expected;
    };
    const CostPieces perMinute{{0, 1}, 0, {0, 1}};
    const CostPieces package{{300, 0.25L}, 600, {-300, 1.25L}};
    const std::vector<Case> cases{
        {"crossing twice", perMinute, package, {400, 1200}},
        {"the same the other way round", package, perMinute, {400, 1200}},
        // N + 500 is dearer than 300 + 0,25 N, and than 1,25 N - 300 up to
        // 3200.
        {"once after the corner", package, {{500, 1}, 0, {500, 1}}, {3200}},
        // N + 200: cheaper at first, 300 + 0,25 N = N + 200 at 133,33, then
        // 1,25 N - 300 = N + 200 at 2000.
        {"a lower fee crossing twice", package, {{200, 1}, 0, {200, 1}}, {400.0L / 3, 2000}},
        // Flat 300 + 0,25 N against 300 + 0,25 N up to 600, then dearer.
        {"equal up to a corner", package, {{300, 0.25L}, 0, {300, 0.25L}}, {600}},
        {"equal throughout", package, package, {}},
        // N + 150 touches the package's cost at its corner and is dearer on
        // both sides: they meet there.
        {"touching at the corner", package, {{150, 0.5L}, 0, {150, 0.5L}}, {600}},
        // N = 100 + 0,5 N at 200, as the lines always met.
        {"straight lines as before", perMinute, {{100, 0.5L}, 0, {100, 0.5L}}, {200}},
        {"parallel straight lines", perMinute, {{100, 1}, 0, {100, 1}}, {}},
        {"meeting at zero", perMinute, {{0, 2}, 0, {0, 2}}, {0}},
        // Two corners: 100 flat to 200 then 100 + (N - 200) against 50 +
        // 0,5 N up to 100 then 0,25 N + 75: 50 + 0,5 N = 100 at 100 is the
        // corner; 0,25 N + 75 = 100 at 100. Then N - 100 = 0,25 N + 75 at
        // 233,33.
        {"two corners",
         {{100, 0}, 200, {-100, 1}},
         {{50, 0.5L}, 100, {75, 0.25L}},
         {100, 700.0L / 3}},
    };
    for (const Case& c : cases) {
        const Crossings found = breakEvenMinutes(c.a, c.b);
        ASSERT_EQ(found.size(), c.expected.size()) << c.name;
        for (std::size_t k = 0; k < found.size(); ++k)
            EXPECT_NEAR(static_cast<double>(found[k]), static_cast<double>(c.expected[k]), 1e-9)
                << c.name << " " << k;
    }
}

TEST(PlanModel, TheDailyFeeCountsAMeanMonthOf30Point436875Days) {
    const std::vector<NamedTariff> tariffs{tariffOf("В день", {{"Currency", kRub},
                                                               {"Curs", 100},
                                                               {"Ab", 100},
                                                               {"DailyFee", 10},
                                                               {"InPoint", 60},
                                                               {"OutPoint", 60}})};
    const TariffComparison comparison(tariffs);
    const ComparedTariff& tariff = comparison.tariffs()[0];
    // 100 + 10 × 30,436875 = 404,36875 at every level.
    EXPECT_NEAR(static_cast<double>(tariff.cost(0, Currency::rub)), 404.36875, 1e-9);
    EXPECT_EQ(tariff.cellText(0, Currency::rub, ','), "404,4");
    EXPECT_EQ(tariff.cellText(99, Currency::usd, ','), "4,0");
    EXPECT_NEAR(static_cast<double>(tariff.pieces(Currency::rub).after.fee), 404.36875, 1e-12);
}

TEST(PlanModel, TheUsageProfilesSmsAndDataPastThePackages) {
    // 50 SMS parts and 10 GB a month, then 2 ₽ a part and 100 ₽ a started
    // gigabyte.
    const NamedTariff tariff = tariffOf("Пакеты", {{"Currency", kRub},
                                                   {"Curs", 100},
                                                   {"Ab", 500},
                                                   {"InPoint", 60},
                                                   {"OutPoint", 60},
                                                   {"PackageSms", 50},
                                                   {"SmsPrice", 2},
                                                   {"PackageMegabytes", 10240},
                                                   {"DataStepMegabytes", 1024},
                                                   {"DataStepPrice", 100}});
    struct Case {
        UsageProfile profile;
        Extended rubles;
    };
    for (const Case& c : {
             Case{{0, 0}, 500}, Case{{50, 10240}, 500}, // both at the package
             Case{{51, 10240}, 502},                    // one part over
             Case{{50, 10241}, 600},                    // one megabyte over: a step
             Case{{50, 11264}, 600},                    // exactly one step over
             Case{{50, 11265}, 700},                    // one megabyte past the step
             Case{{80, 12289}, 860},                    // 30 parts, 2049 MB: 3 steps
         }) {
        const std::vector<NamedTariff> tariffs{tariff};
        const TariffComparison comparison(tariffs, c.profile);
        SCOPED_TRACE(std::to_string(c.profile.smsParts) + " SMS, " +
                     std::to_string(c.profile.megabytes) + " MB");
        EXPECT_EQ(comparison.tariffs()[0].cost(0, Currency::rub), c.rubles);
        EXPECT_EQ(comparison.tariffs()[0].pieces(Currency::rub).after.fee, c.rubles);
    }
    // A tariff without plan terms takes no notice of the profile.
    const std::vector<NamedTariff> plain{
        tariffOf("Старый", {{"Curs", 30}, {"Ab", 5}, {"InPoint", 60}, {"OutPoint", 60}})};
    EXPECT_EQ(TariffComparison(plain, {1000, 100000}).tariffs()[0].cost(0, Currency::usd), 5);
}

TEST(PlanModel, RublesAndDollarsOfAPackageBesideADollarTariff) {
    // In rubles at 80 ₽ a dollar: 350 ₽ with 100 minutes, then 2 ₽ a minute.
    const NamedTariff rubles = tariffOf("Рубли", {{"Currency", kRub},
                                                  {"Curs", 80},
                                                  {"Ab", 350},
                                                  {"OutPoint", 60},
                                                  {"OutDay", 2},
                                                  {"OutNight", 2},
                                                  {"InPoint", 60},
                                                  {"OutPackageMinutes", 100}});
    // In dollars at 100 ₽: 3 $ and 0,01 $ a minute, 300 ₽ + 1 ₽ a minute.
    const NamedTariff dollars = tariffOf("Доллары", {{"Curs", 100},
                                                     {"Ab", 3},
                                                     {"OutPoint", 60},
                                                     {"OutDay", 0.01L},
                                                     {"OutNight", 0.01L},
                                                     {"InPoint", 60}});
    const std::vector<NamedTariff> tariffs{dollars, rubles};
    const TariffComparison comparison(tariffs);
    // Rubles: 300 + N = 350 at 50; 350 + 2 (N - 100) = 300 + N at 150.
    EXPECT_EQ(breakEvenLine(comparison, Currency::rub), "Доллары — Рубли: 50,0 мин; 150,0 мин");
    EXPECT_EQ(cheapestRangesText(comparison, Currency::rub, ','),
              "0–50,0 мин: Доллары; 50,0–150,0 мин: Рубли; от 150,0 мин: Доллары");
    // Dollars: 4,375 $ flat, then 1,875 + 0,025 N; 3 + 0,01 N is cheaper at
    // every talk time (4 $ against 4,375 $ at the corner).
    EXPECT_EQ(breakEvenLine(comparison, Currency::usd), "Доллары — Рубли: не пересекаются");
    EXPECT_EQ(cheapestRangesText(comparison, Currency::usd, ','), "от 0 мин: Доллары");
    const ComparedTariff& inRubles = comparison.tariffs()[1];
    EXPECT_EQ(inRubles.cost(levelIndex(100), Currency::rub), 350);
    EXPECT_EQ(inRubles.cost(levelIndex(100), Currency::usd), 4.375L);
    EXPECT_EQ(inRubles.cost(levelIndex(200), Currency::rub), 550);
    EXPECT_EQ(inRubles.cost(levelIndex(200), Currency::usd), 6.875L);
}

TEST(PlanModel, TheTermsThatNeedSingleCallsAreNamedAsLeftOut) {
    const std::vector<NamedTariff> tariffs{
        tariffOf("60/1", {{"InPoint", 1},
                          {"OutPoint", 1},
                          {"OutMinimumSeconds", 60},
                          {"OutConnectionFee", 1},
                          {"OutPackageMinutes", 100}}),
        tariffOf("Пакет", {{"InPoint", 1}, {"OutPoint", 1}, {"OutPackageMinutes", 100}})};
    const TariffComparison comparison(tariffs);
    std::vector<std::string_view> names;
    for (const TariffTerm* term : comparison.tariffs()[0].leftOutOfModel())
        names.push_back(term->name);
    EXPECT_EQ(names, (std::vector<std::string_view>{"OutMinimumSeconds", "OutConnectionFee"}));
    EXPECT_TRUE(comparison.tariffs()[1].leftOutOfModel().empty());
}

} // namespace
} // namespace tariff
