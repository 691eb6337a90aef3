#pragma once

// What a save over an existing file keeps, asked of every writer of the
// file layer (the report, the settings file, the tariff file, the exported
// chart) with one table of cases. Each tests/files/*_writer.cpp describes
// one writer and runs the table for it:
//     INSTANTIATE_TEST_SUITE_P(Report, ReplaceCase, replaceCasesFor(reportWriter()),
//                              replaceCaseName);

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tariff::test {

// Why a save is refused.
enum class Refused { readOnly, locked, untrustedLink, unresolvableLink, diskFull };

// What a refusal says: the message, and the file error's code where the
// writer throws a FileError (0: a plain Error).
struct Refusal {
    std::string message;
    int code = 0;
};

// One writer as the table sees it.
struct FileWriter {
    const char* name;                      // in the test parameters' names
    const char* fileName;                  // the name it saves under
    std::string oldBytes;                  // an existing file holds these before the save...
    std::function<std::string()> newBytes; // ...and these after it
    std::function<void(const std::string& path)> save;
    // The refusal for a cause when saving under name (without its folder).
    std::function<Refusal(Refused why, const std::string& name)> refusal;
    // Whether a file another holder has locked is refused; otherwise the
    // save goes through as if there were no lock.
    bool refusesLockedFiles;
};

// A writer and one row of the table.
struct ReplaceParam {
    FileWriter writer;
    std::size_t row;
};

class ReplaceCase : public ::testing::TestWithParam<ReplaceParam> {};

// Every row of the table for the writer.
std::vector<ReplaceParam> replaceCasesFor(const FileWriter& writer);

// The row's name.
std::string replaceCaseName(const ::testing::TestParamInfo<ReplaceParam>& info);

void PrintTo(const ReplaceParam& param, std::ostream* out);

} // namespace tariff::test
