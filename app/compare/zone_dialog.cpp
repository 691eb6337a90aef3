#include "app/compare/zone_dialog.h"

#include "app/compare/comparison_window.h"
#include "app/compare/zone_search.h"
#include "core/usage/call_zone.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <date/tz.h>

#include <cstdlib>
#include <exception>
#include <utility>

namespace tariff {

namespace {

constexpr int kZoneRole = Qt::UserRole;
// Cities shown beside a zone in the list; the others still find it.
constexpr qsizetype kShownCities = 3;

QString itemText(const QString& zone) {
    QStringList cities = zoneCities(zone);
    if (cities.isEmpty())
        return zone;
    const bool more = cities.size() > kShownCities;
    cities.resize(std::min(cities.size(), kShownCities));
    return zone + QStringLiteral(" — ") + cities.join(QStringLiteral(", ")) +
           (more ? QStringLiteral(", …") : QString());
}

} // namespace

ZoneDialog::ZoneDialog(QStringList zones, const QString& system,
                       std::function<bool(const QString&)> known, const QString& current,
                       QWidget* parent)
    : QDialog(parent), m_zones(std::move(zones)),
      m_systemItem(QStringLiteral("Системный (%1)").arg(system)), m_known(std::move(known)) {
    setObjectName(QStringLiteral("CallZoneDialog"));
    setWindowTitle(QString::fromUtf8(ComparisonWindow::kTitle));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(
        QStringLiteral("&Часовой пояс журнала звонков (ночь, часы и дни звонков) — название "
                       "пояса или город:"),
        this);
    label->setWordWrap(true);
    layout->addWidget(label);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("ZoneName"));
    m_edit->setAccessibleName(QStringLiteral("Часовой пояс"));
    m_edit->setText(current.isEmpty() ? m_systemItem : current);
    m_edit->selectAll();
    m_edit->installEventFilter(this);
    label->setBuddy(m_edit);
    layout->addWidget(m_edit);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("ZoneMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->hide();
    layout->addWidget(m_message);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ZoneList"));
    m_list->setAccessibleName(QStringLiteral("Подходящие часовые пояса"));
    layout->addWidget(m_list, 1);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ZoneDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ZoneDialog::reject);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& words) {
        m_message->hide();
        showMatches(words);
    });
    // A zone picked in the list is what OK takes; the typed words stay its
    // filter.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item != nullptr)
            m_edit->setText(item->text() == m_systemItem ? m_systemItem
                                                         : item->data(kZoneRole).toString());
    });
    connect(m_list, &QListWidget::itemActivated, this, [this] { accept(); });
    showMatches(QString());
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->data(kZoneRole).toString() == current)
            m_list->setCurrentRow(row);
    m_edit->selectAll();
    resize(fontMetrics().averageCharWidth() * 60, fontMetrics().height() * 24);
}

void ZoneDialog::showMatches(const QString& words) {
    m_list->blockSignals(true);
    m_list->clear();
    if (words.trimmed().isEmpty() || words == m_systemItem) {
        auto* system = new QListWidgetItem(m_systemItem, m_list);
        system->setData(kZoneRole, QString());
    }
    for (const QString& zone : matchingZones(words == m_systemItem ? QString() : words, m_zones)) {
        auto* item = new QListWidgetItem(itemText(zone), m_list);
        item->setData(kZoneRole, zone);
    }
    m_list->blockSignals(false);
}

void ZoneDialog::take(const QString& zone) {
    m_chosen = zone;
    QDialog::accept();
}

void ZoneDialog::accept() {
    const QString words = m_edit->text().trimmed();
    if (words.isEmpty() || words == m_systemItem)
        return take(QString());
    if (m_known(words))
        return take(words);
    const QStringList matches = matchingZones(words, m_zones);
    QStringList whole;
    for (const QString& zone : matches)
        if (namesZoneWhole(words, zone))
            whole << zone;
    if (whole.size() == 1)
        return take(whole.front());
    // Not one zone: the dialog stays, with the zones the words match.
    m_message->setText(
        QStringLiteral("Часовой пояс «%1» не найден. ").arg(words) +
        (matches.isEmpty()
             ? QStringLiteral("Введите название пояса, например Europe/Moscow, или город.")
             : QStringLiteral("Выберите подходящий в списке.")));
    m_message->show();
    showMatches(words);
    if (m_list->count() > 0) {
        m_list->setFocus(Qt::OtherFocusReason);
        m_list->setCurrentRow(0);
    }
}

// Up and Down in the field walk the list.
bool ZoneDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            m_list->setFocus(Qt::OtherFocusReason);
            if (m_list->currentRow() < 0 && m_list->count() > 0)
                m_list->setCurrentRow(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QString> askCallZoneName(QWidget* parent, const QString& current) {
    const CallZone& system = callZone(std::nullopt, std::getenv("TZ"));
    QStringList zones;
    for (const date::time_zone& zone : date::get_tzdb().zones)
        zones << QString::fromStdString(zone.name());
    const auto known = [](const QString& name) {
        try {
            namedCallZone(name.toStdString());
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    ZoneDialog dialog(zones, QString::fromStdString(system.name()), known, current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

} // namespace tariff
