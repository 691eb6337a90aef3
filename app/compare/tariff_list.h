#pragma once

#include <QIcon>
#include <QListWidget>
#include <QString>

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

namespace tariff {

// The tariffs by name, in comparison order, each with its line's swatch; a
// tariff whose calculation fails shows its message beside its name. A long name is shortened, in
// full in the tooltip.
class TariffList : public QListWidget {
    Q_OBJECT

public:
    struct Entry {
        QString name;
        std::optional<QString> error; // the message as the error box would show it
        std::size_t look = 0;         // its line's (tariff_colours.h)
    };

    explicit TariffList(QWidget* parent = nullptr);

    // Keeps the current row where it can.
    void setEntries(const std::vector<Entry>& entries);

signals:
    // A row was dragged to another place (the row it would then have); the
    // list itself moves nothing, the comparison does and shows it again.
    void dragged(int from, int to);

protected:
    void dropEvent(QDropEvent* event) override;

private:
    // Drawn once for each look shown: thousands of rows share a hundred.
    const QIcon& swatch(std::size_t look);

    std::map<std::size_t, QIcon> m_swatches;
};

} // namespace tariff
