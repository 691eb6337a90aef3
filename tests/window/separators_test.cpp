#include "gui/separators.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tariff {
namespace {

struct LocaleCase {
    const char* name;
    const char* locale;
    char decimal;
    char16_t thousands;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.name;
}

class SeparatorsForLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(SeparatorsForLocale, GivesTheLocaleSymbols) {
    const LocaleCase& c = GetParam();
    const Separators separators = separatorsForLocale(QString::fromLatin1(c.locale));
    EXPECT_EQ(separators.decimal, c.decimal);
    EXPECT_EQ(separators.thousands, QChar(c.thousands));
}

INSTANTIATE_TEST_SUITE_P(
    Names, SeparatorsForLocale,
    testing::Values(LocaleCase{"Russian", "ru_RU.UTF-8", ',', u'\u00a0'},
                    LocaleCase{"RussianWithoutTerritory", "ru", ',', u'\u00a0'},
                    LocaleCase{"German", "de_DE", ',', u'.'},
                    LocaleCase{"American", "en_US.UTF-8", '.', u','},
                    LocaleCase{"SwissGermanApostrophe", "de_CH", '.', u'\u2019'},
                    LocaleCase{"C", "C", '.', u','}, LocaleCase{"Posix", "POSIX", '.', u','},
                    LocaleCase{"Empty", "", '.', u','},
                    LocaleCase{"Unreadable", "xx_garbage", '.', u','},
                    // The Arabic decimal sign is not ASCII, so '.' stands in;
                    // the group separator is still the locale's own.
                    LocaleCase{"ArabicDecimalSign", "ar_EG", '.', u'\u066c'}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

// Restores the three variables the lookup reads.
class SeparatorsFromEnvironment : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(value ? value : "", value != nullptr);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (m_saved[i].second)
                setenv(kNames[i], m_saved[i].first.c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::pair<std::string, bool>> m_saved;
};

TEST_F(SeparatorsFromEnvironment, NothingSetGivesTheDefaults) {
    EXPECT_EQ(separatorsFromEnvironment(), Separators{});
}

TEST_F(SeparatorsFromEnvironment, TakesTheFirstNonEmptyVariable) {
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(separatorsFromEnvironment().decimal, '.');
    setenv("LC_NUMERIC", "ru_RU.UTF-8", 1);
    EXPECT_EQ(separatorsFromEnvironment().decimal, ',');
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(separatorsFromEnvironment().decimal, ',') << "an empty LC_ALL is passed over";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(separatorsFromEnvironment().decimal, '.');
}

TEST_F(SeparatorsFromEnvironment, SeesAChangeMadeAfterAnEarlierCall) {
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(separatorsFromEnvironment().thousands, QChar(u'.'));
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(separatorsFromEnvironment().thousands, QChar(u','));
}

} // namespace
} // namespace tariff
