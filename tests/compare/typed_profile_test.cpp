// Gigabytes typed with up to three decimals to the whole megabytes the model
// prices: 1 GB = 1024 MB, a started megabyte whole.
#include "core/compare/typed_profile.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tariff {
namespace {

TEST(TypedProfile, GigabytesBecomeWholeMegabytesRoundedUp) {
    struct Case {
        std::uint64_t thousandths; // of a gigabyte
        std::uint64_t megabytes;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 2},              // 1,024 MB
                          Case{100, 103},                      // 0,1 GB: 102,4 MB
                          Case{125, 128},                      // 0,125 GB exactly
                          Case{500, 512},                      // 0,5 GB
                          Case{1000, 1024},                    // 1 GB
                          Case{1500, 1536},                    // 1,5 GB
                          Case{12500, 12800}, Case{999, 1023}, // 1022,976 MB
                          Case{kMostDataThousandths, kMostProfileCount}}) {
        EXPECT_EQ(megabytesOfGigabytes(c.thousandths), c.megabytes) << c.thousandths;
    }
    EXPECT_EQ(kMostDataThousandths, 976'562'500'000ULL);
}

TEST(TypedProfile, TheModelsProfileHasTheSmsAsTypedAndTheDataInMegabytes) {
    const UsageProfile profile = usageProfileOf({80, 2500});
    EXPECT_EQ(profile.smsParts, 80u);
    EXPECT_EQ(profile.megabytes, 2560u);
}

} // namespace
} // namespace tariff
