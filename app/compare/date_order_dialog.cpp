#include "app/compare/date_order_dialog.h"

#include "app/compare/comparison_window.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tariff {

namespace {

struct OfferedOrder {
    DateOrder order;
    const char* words; // with the letter Alt takes
};

constexpr OfferedOrder kOffered[] = {
    {DateOrder::DayMonthYear, "&день.месяц.год"},
    {DateOrder::MonthDayYear, "&месяц.день.год"},
};

constexpr const char* kMonthsOf[] = {"января",   "февраля", "марта",  "апреля",
                                     "мая",      "июня",    "июля",   "августа",
                                     "сентября", "октября", "ноября", "декабря"};

// "3 апреля 2026", "" when the text is no real date in that order.
QString inWords(const QString& date, DateOrder order) {
    const auto read = calendarDate(date.toStdString(), order);
    if (!read)
        return {};
    return QStringLiteral("%1 %2 %3")
        .arg(read->day)
        .arg(QString::fromUtf8(kMonthsOf[read->month - 1]))
        .arg(read->year);
}

} // namespace

DateOrderDialog::DateOrderDialog(const QString& fileName, const QString& date,
                                 std::optional<DateOrder> chosen, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DateOrderDialog"));
    setWindowTitle(QString::fromUtf8(ComparisonWindow::kTitle));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("В журнале «%1» по датам не понять, день или месяц "
                                            "записан первым: первая такая дата — «%2». Укажите, "
                                            "как записаны даты.")
                                 .arg(fileName, date),
                             this);
    intro->setObjectName(QStringLiteral("DateOrderWhy"));
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    m_group = new QButtonGroup(this);
    for (std::size_t i = 0; i < std::size(kOffered); ++i) {
        const QString words = QString::fromUtf8(kOffered[i].words);
        const QString read = inWords(date, kOffered[i].order);
        auto* button = new QRadioButton(
            read.isEmpty() ? words : QStringLiteral("%1 — %2 (%3)").arg(date, read, words), this);
        m_group->addButton(button, static_cast<int>(kOffered[i].order));
        button->setChecked(chosen == kOffered[i].order);
        layout->addWidget(button);
        m_buttons[i] = button;
    }
    connect(m_group, &QButtonGroup::idToggled, this, [this] { enableOk(); });
    m_box =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Прочитать"));
    // Enter reads once an order is chosen, wherever the focus is.
    m_box->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(m_box);
    connect(m_box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    enableOk();
}

std::optional<DateOrder> DateOrderDialog::chosen() const {
    if (m_group->checkedId() < 0)
        return std::nullopt;
    return static_cast<DateOrder>(m_group->checkedId());
}

QRadioButton* DateOrderDialog::button(DateOrder order) const {
    for (std::size_t i = 0; i < std::size(kOffered); ++i)
        if (kOffered[i].order == order)
            return m_buttons[i];
    return nullptr;
}

void DateOrderDialog::enableOk() {
    m_box->button(QDialogButtonBox::Ok)->setEnabled(chosen().has_value());
}

std::optional<DateOrder> askDateOrder(QWidget* parent, const QString& fileName, const QString& date,
                                      std::optional<DateOrder> chosen) {
    DateOrderDialog dialog(fileName, date, chosen, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

} // namespace tariff
