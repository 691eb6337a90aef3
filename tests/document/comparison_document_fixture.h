#pragma once

#include "core/document/comparison_document.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace tariff::test {

inline constexpr std::size_t kNone = ComparisonDocument::kNone;

inline const char* const kThreeTariffs = "[A]\nAb_Value=1\n[B]\nAb_Value=2\n[C]\nAb_Value=3\n";

inline std::vector<std::string> namesOf(const std::vector<NamedTariff>& tariffs) {
    std::vector<std::string> names;
    for (const NamedTariff& tariff : tariffs)
        names.push_back(tariff.name);
    return names;
}

// A document over a temporary folder holding the calculator's settings file
// and the comparison's own, as the window makes it.
class ComparisonDocumentTest : public ::testing::Test {
protected:
    ComparisonDocumentTest() {
        test::writeBytes(calculatorFile(), "[TForm1]\nAb_Value=5\n");
        test::writeBytes(ownFile(), "[RecentFiles]\nfiles=\n");
    }

    std::string folderPath() const { return m_folder.path().string(); }
    std::string file(const char* name) const { return m_folder.file(name); }
    std::string calculatorFile() const { return file("tariff.INI"); }
    std::string ownFile() const { return file("tariff-compare.INI"); }
    ComparisonDocument document() const {
        return ComparisonDocument({calculatorFile(), ownFile()}, ',');
    }
    // A document that opened a file of A, B and C.
    ComparisonDocument opened() const {
        test::writeBytes(file("abc.ini"), kThreeTariffs);
        ComparisonDocument doc = document();
        doc.open(file("abc.ini"));
        return doc;
    }

private:
    test::TempFolder m_folder;
};

} // namespace tariff::test
