#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tariff {
// Unnamed like the test files' own namespaces, so that argument-dependent
// lookup finds PrintTo for their row types.
namespace {

// Table rows carry a `name`; it names the generated test and is what
// GoogleTest prints for the row.
struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

} // namespace
} // namespace tariff
