#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tariff {

// The numbers of a log told apart only as far as the free numbers of the
// tariffs priced need: a number's class is the set of prefix lists its
// digits start with one of. The number is classified as the log is read
// and never kept; a call keeps its class, a small index. Class 0 matches no
// list.
class NumberClasses {
public:
    // At most this many classes (Call::numberClass holds them).
    static constexpr std::size_t kMostClasses = 64;

    // The distinct prefix lists of the tariffs (FreeNumbers), each a list of
    // digit prefixes; empty lists are left out.
    explicit NumberClasses(const std::vector<std::vector<std::string>>& prefixLists);

    // Whether any list has a prefix: without one, every number is class 0
    // and nothing need be classified.
    bool empty() const { return m_lists.empty(); }

    // The class of a number as a log gives it (comparedDigits decides).
    // Throws Error when a log's numbers fall in more classes than a call can
    // hold.
    std::uint8_t classify(std::string_view number);

    // The classes whose numbers start with one of `prefixes`, as bits (bit c
    // for class c); 0 for an empty list or one the classes were not made
    // for.
    std::uint64_t freeClasses(const std::vector<std::string>& prefixes) const;

private:
    std::vector<std::vector<std::string>> m_lists;
    // Which lists match, one bit each, for each class seen.
    std::map<std::vector<bool>, std::uint8_t> m_classOf;
    std::vector<std::vector<bool>> m_matches; // by class
};

} // namespace tariff
