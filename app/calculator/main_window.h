#pragma once

#include "app/calculator/form_builder.h"
#include "core/results/result_table.h"
#include "gui/separators.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace tariff {

class FormStorage;

// The calculator's one window: the tariff input fields, the result grid and the
// Calculate and Save commands. An error in a handler ends that handler and
// goes to the application's error display.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    const ResultTable& table() const { return m_table; }
    const Separators& separators() const { return m_separators; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTableHeadings();
    void calculate();
    void saveReport();

    void applySeparators();
    void attachFormStorage();

    ResultTable m_table;
    Separators m_separators;
    FormControls m_controls;
    QString m_saveFileName; // the last confirmed name, as a full path
    // Declared last, so destroyed first: its save at destruction reads the
    // fields and the separators.
    std::unique_ptr<FormStorage> m_formStorage;
};

} // namespace tariff
