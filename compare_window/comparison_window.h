#pragma once

#include "compare/compared_tariff.h"
#include "compare/tariff_comparison.h"
#include "compare_window/currency.h"
#include "compare_window/window_settings.h"
#include "window/separators.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QScrollArea;
class QSpinBox;
class QStackedWidget;

namespace tariff {

class CostChart;
class LevelsTable;
class TariffEditor;
class TariffList;

// The comparison window: a list of tariffs and the editor of the current one
// on the left; the chart, the cheapest ranges in words and the table of
// levels on the right. The tariffs are a tariff file's, saved and opened as
// one document.
class ComparisonWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Сравнение тарифов";

    explicit ComparisonWindow(QWidget* parent = nullptr);
    ~ComparisonWindow() override;

    // Opens the first file as the document and adds the others' tariffs;
    // errors go to the error display.
    void openFiles(const QStringList& paths);

    const std::vector<NamedTariff>& tariffs() const { return m_tariffs; }
    const TariffComparison& comparison() const { return *m_comparison; }
    const QString& filePath() const { return m_filePath; }
    Currency currency() const { return m_currency; }

    TariffList* tariffList() const { return m_list; }
    // Null until the first tariff.
    TariffEditor* editor() const { return m_editor; }
    CostChart* chart() const { return m_chart; }
    LevelsTable* levelsTable() const { return m_table; }
    QLabel* rangesLabel() const { return m_ranges; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createActions();
    void createLayout();
    TariffEditor& ensureEditor();
    void refresh();
    void updateTitle();
    void showCurrent();
    int currentIndex() const;
    void setCurrent(int index);
    void setModified();

    // Document commands.
    bool mayDiscard();
    void newComparison();
    void open();
    void openFile(const QString& path);
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    void addFromFile();
    void addFromCalculator();
    void addTariffs(std::vector<NamedTariff> tariffs);
    void exportChart(bool svg);
    void exportTable();
    void rememberFile(const QString& path);
    void updateRecentMenu();

    // Tariff commands.
    void addTariff();
    void duplicateTariff();
    void removeTariff();
    void renameTariff();
    void moveTariff(int by);
    void applyName(const QString& name);
    void applyValues();

    QString uniqueName(const QString& wanted, int except) const;
    QString fileDialogFolder() const;

    Separators m_separators;
    WindowSettings m_settings;
    std::vector<NamedTariff> m_tariffs;
    std::unique_ptr<TariffComparison> m_comparison;
    QString m_filePath;
    Currency m_currency = Currency::usd;

    TariffList* m_list = nullptr;
    QStackedWidget* m_editorPane = nullptr;
    QLabel* m_noTariffs = nullptr;
    QScrollArea* m_editorScroll = nullptr;
    TariffEditor* m_editor = nullptr;
    CostChart* m_chart = nullptr;
    LevelsTable* m_table = nullptr;
    QLabel* m_ranges = nullptr;
    QSpinBox* m_from = nullptr;
    QSpinBox* m_to = nullptr;
    QMenu* m_recentMenu = nullptr;
    QAction* m_usd = nullptr;
    QAction* m_rub = nullptr;
    QAction* m_remove = nullptr;
    std::vector<QAction*> m_needTariff; // enabled only with a current tariff
};

} // namespace tariff
