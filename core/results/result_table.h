#pragma once

#include "core/calc/real48.h"
#include "core/calc/tariff_params.h"

#include <array>
#include <cstddef>
#include <string>

namespace tariff {

// The grid's texts, 3 columns x 101 rows addressed (column, row); row 0 and
// column 0 are headings. Texts are UTF-8.
class ResultTable {
public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 101;
    static constexpr int kLevels = 100;

    int columnCount() const { return kColumns; }
    int rowCount() const { return kRows; }

    // A cell never written reads as "".
    const std::string& cell(int column, int row) const;
    void setCell(int column, int row, std::string text);

    // What fillHeadings writes, for readers that need no table: a column's
    // heading ("Мин./мес.", "USD/мес.", "руб./мес."), the talk time of each
    // level (10, 20, ... 1000 minutes) and its text in the talk-time column.
    static const std::string& heading(int column);
    static constexpr std::array<int, kLevels> levels() {
        std::array<int, kLevels> minutes{};
        for (std::size_t level = 0; level < minutes.size(); ++level)
            minutes[level] = 10 * static_cast<int>(level + 1);
        return minutes;
    }
    static std::string levelText(std::size_t level);

    // The levels, the three headings, the talk-time column.
    void fillHeadings();

    // Fills columns 1 and 2 row by row for the levels fillHeadings set. A
    // failure at row k throws at once: rows before k hold the new texts, row k
    // on keep their old ones (except that a ruble product overflowing the
    // extended range comes after row k's dollar text is already written).
    void calculate(const TariffParameters& params, char decimalSeparator);

    const std::array<int, kLevels>& minutes() const { return m_minutes; }
    const std::array<Real48, kLevels>& costUsd() const { return m_costUsd; }

private:
    // No "{}": clang 14 crashes (a segmentation fault in its constant
    // evaluator) on a braced default member initializer of an array of
    // arrays of std::string wherever the class is default-constructed. The
    // strings start empty without it.
    std::array<std::array<std::string, kRows>, kColumns> m_cells;
    std::array<int, kLevels> m_minutes{};
    std::array<Real48, kLevels> m_costUsd{};
};

} // namespace tariff
