#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace tariff {

// «Часовой пояс»: the zone a call log's calls are placed in, typed (a tz
// database name, a part of one, or a city of Russia or the CIS in Russian)
// or picked from the list of the zones the words name (zone_search), the
// first entry the system's zone while nothing is typed. A name it does not
// know keeps the dialog open, with the zones that match in the list.
class ZoneDialog : public QDialog {
    Q_OBJECT

public:
    // zones: the tz database's; system: the system zone's name; known: whether
    // the database knows a name (its links too); current: as kept, "" for the
    // system's.
    ZoneDialog(QStringList zones, const QString& system, std::function<bool(const QString&)> known,
               const QString& current, QWidget* parent);

    // The zone chosen once accepted, "" for the system's.
    QString chosen() const { return m_chosen; }

    QLineEdit* edit() const { return m_edit; }
    QListWidget* list() const { return m_list; }
    // Why the dialog stayed open, hidden until then.
    QLabel* message() const { return m_message; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list of the zones the words name.
    void showMatches(const QString& words);
    void take(const QString& zone);

    QStringList m_zones;
    QString m_systemItem;
    std::function<bool(const QString&)> m_known;
    QLineEdit* m_edit = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_message = nullptr;
    QString m_chosen;
};

// Shows the dialog over parent with the tz database's zones: the name
// chosen, "" for the system's; nothing when cancelled.
std::optional<QString> askCallZoneName(QWidget* parent, const QString& current);

} // namespace tariff
