#pragma once

#include <QSize>

#include <vector>

class QFont;
class QPushButton;
class QWidget;

namespace tariff {

class NumericEdit;
class ResultGrid;
class ResultTable;
struct TariffTerm;

// A numeric field and the tariff input it holds.
struct ParamInput {
    const TariffTerm* param = nullptr;
    NumericEdit* edit = nullptr;
};

// The controls of the main window, made from the layout table.
struct FormControls {
    std::vector<ParamInput> fields; // one per input, in the order of inputTerms()
    ResultGrid* grid = nullptr;
    QPushButton* calculateButton = nullptr;
    QPushButton* saveButton = nullptr;
    std::vector<QWidget*> tabChain; // every focus stop, in Tab order
    QSize extent;                   // the scaled right and bottom edge of the controls
};

// Creates every control of the layout table inside client, with the window's
// font. When that font's height differs from the designed one, every
// control's edges are scaled by the ratio of the two heights.
FormControls buildForm(QWidget* client, const ResultTable& table, const QFont& windowFont);

} // namespace tariff
