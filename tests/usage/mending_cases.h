#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tariff::test {

// Text a mender is fed a block at a time, and what it must give back.
struct MendCase {
    std::string name;
    std::string text;
    std::string mended;
};

// Fed whole, cut in two at every byte, and in blocks of 1 to 8 bytes: a
// block's end changes nothing.
template <class Mender> void expectMended(const MendCase& c) {
    for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
        Mender mender;
        std::string out(mender.mend(c.text.substr(0, cut), false));
        out += mender.mend(c.text.substr(cut), false);
        out += mender.mend("", true);
        EXPECT_EQ(out, c.mended) << "cut at " << cut;
    }
    for (std::size_t size = 1; size <= 8; ++size) {
        Mender mender;
        std::string out;
        for (std::size_t from = 0; from < c.text.size(); from += size)
            out += mender.mend(c.text.substr(from, size), false);
        out += mender.mend("", true);
        EXPECT_EQ(out, c.mended) << "in blocks of " << size;
    }
}

} // namespace tariff::test
