#include "core/bill/pdf_lines.h"

#include <algorithm>
#include <cmath>

namespace tariff {

namespace {

double middle(const PdfWord& w) {
    return (w.top + w.bottom) / 2;
}

double height(const PdfWord& w) {
    return std::max(w.bottom - w.top, 1.0);
}

void joinInto(PdfWord& cell, const PdfWord& word, const char* between) {
    cell.text += between;
    cell.text += word.text;
    cell.left = std::min(cell.left, word.left);
    cell.right = std::max(cell.right, word.right);
    cell.top = std::min(cell.top, word.top);
    cell.bottom = std::max(cell.bottom, word.bottom);
}

} // namespace

std::vector<PdfLine> pdfLines(std::vector<PdfWord> words) {
    std::stable_sort(words.begin(), words.end(),
                     [](const PdfWord& a, const PdfWord& b) { return middle(a) < middle(b); });
    std::vector<PdfLine> lines;
    double lineMiddle = 0;
    for (PdfWord& word : words) {
        if (lines.empty() || std::abs(middle(word) - lineMiddle) > height(word) / 2) {
            lines.emplace_back();
            lineMiddle = middle(word);
        }
        lines.back().push_back(std::move(word));
    }
    for (PdfLine& line : lines)
        std::stable_sort(line.begin(), line.end(),
                         [](const PdfWord& a, const PdfWord& b) { return a.left < b.left; });
    return lines;
}

PdfLine pdfCells(const PdfLine& line) {
    PdfLine cells;
    for (const PdfWord& word : line) {
        if (!cells.empty() && word.left - cells.back().right < height(word))
            joinInto(cells.back(), word, " ");
        else
            cells.push_back(word);
    }
    return cells;
}

PdfLine joinedHeadingLines(const PdfLine& upper, const PdfLine& lower) {
    PdfLine joined = upper;
    for (const PdfWord& cell : lower) {
        const auto over = std::find_if(joined.begin(), joined.end(), [&](const PdfWord& u) {
            return cell.left < u.right && u.left < cell.right;
        });
        if (over != joined.end()) {
            joinInto(*over, cell, " ");
        } else {
            const auto after = std::find_if(joined.begin(), joined.end(),
                                            [&](const PdfWord& u) { return u.left > cell.left; });
            joined.insert(after, cell);
        }
    }
    return joined;
}

std::vector<std::string> cellsUnder(const PdfLine& headings, const PdfLine& words) {
    std::vector<std::string> cells(headings.size());
    if (headings.empty())
        return cells;
    for (const PdfWord& word : words) {
        const double at = (word.left + word.right) / 2;
        std::size_t nearest = 0;
        double best = INFINITY;
        for (std::size_t i = 0; i < headings.size(); ++i) {
            const double distance = at < headings[i].left    ? headings[i].left - at
                                    : at > headings[i].right ? at - headings[i].right
                                                             : 0;
            if (distance < best) {
                best = distance;
                nearest = i;
            }
        }
        if (!cells[nearest].empty())
            cells[nearest] += ' ';
        cells[nearest] += word.text;
    }
    return cells;
}

} // namespace tariff
