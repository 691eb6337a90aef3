#pragma once

#include <string>
#include <vector>

namespace tariff {

// A word of a page's text layer and where it stands (points, y down).
struct PdfWord {
    std::string text; // UTF-8
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// One line of a page: its words left to right.
using PdfLine = std::vector<PdfWord>;

// A page's words as lines, top to bottom: a word joins the line whose
// middle height lies within half its own height of the word's.
std::vector<PdfLine> pdfLines(std::vector<PdfWord> words);

// A line's words joined into cells where the gap between two is less than
// their height (one space), each cell spanning its words.
PdfLine pdfCells(const PdfLine& line);

// Two lines of one header, the lower's cells joined to the upper's they
// stand under («Длительность/Объем» over «(мин.:сек./Kb/шт.)»).
PdfLine joinedHeadingLines(const PdfLine& upper, const PdfLine& lower);

// The cells of a row under headings: each word in the heading nearest it
// (the distance of its middle from the heading's span), words of one
// heading joined by spaces.
std::vector<std::string> cellsUnder(const PdfLine& headings, const PdfLine& words);

} // namespace tariff
