#include "app/compare/usage_profile_fields.h"

#include "gui/numeric_edit.h"
#include "gui/tariff_application.h"

#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

namespace tariff {

namespace {

// The field's number as a count of units of 10^-decimals, from 0 to most.
std::uint64_t countOf(NumericEdit& field, Extended scale, std::uint64_t most) {
    const Extended scaled = field.value() * scale;
    if (!(scaled > 0))
        return 0;
    if (scaled >= static_cast<Extended>(most))
        return most;
    return static_cast<std::uint64_t>(std::llround(scaled));
}

NumericEdit* countField(int decimals, int digits, QWidget* parent) {
    auto* field = new NumericEdit(decimals, NumberPattern::optional(decimals),
                                  &TariffApplication::reportError, parent);
    field->setEitherDecimalKey(true);
    field->setEscapeTakesBackTheEdit(true);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))));
    return field;
}

QString sourceText(ProfileSource source) {
    return source == ProfileSource::typed ? QStringLiteral("введено")
                                          : QStringLiteral("из журнала");
}

} // namespace

UsageProfileFields::UsageProfileFields(const Separators& separators, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_sms = countField(0, 7, this);
    m_sms->setObjectName(QStringLiteral("ProfileSms"));
    m_sms->setAccessibleName(QStringLiteral("SMS в месяц"));
    m_sms->setToolTip(QStringLiteral("Исходящие SMS в месяц, в частях: длинное сообщение — "
                                     "несколько частей. Для тарифов с пакетом SMS и ценой SMS."));
    m_data = countField(kGigabyteDecimals, 8, this);
    m_data->setObjectName(QStringLiteral("ProfileData"));
    m_data->setAccessibleName(QStringLiteral("Интернет в месяц, ГБ"));
    for (NumericEdit* field : {m_sms, m_data})
        field->setSeparators(separators);
    auto* smsLabel = new QLabel(QStringLiteral("SMS в &месяц"), this);
    smsLabel->setBuddy(m_sms);
    auto* dataLabel = new QLabel(QStringLiteral("&интернет"), this);
    dataLabel->setBuddy(m_data);
    m_source = new QLabel(this);
    m_source->setObjectName(QStringLiteral("ProfileSource"));
    m_source->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(smsLabel);
    row->addWidget(m_sms);
    row->addWidget(dataLabel);
    row->addWidget(m_data);
    row->addWidget(new QLabel(QStringLiteral("ГБ"), this));
    row->addWidget(m_source);
    setSource(ProfileSource::typed);
    showMegabytes();

    for (NumericEdit* field : {m_sms, m_data}) {
        connect(field, &QLineEdit::textEdited, this, [this] { read(); });
        connect(field, &QLineEdit::editingFinished, this, [this] {
            read();
            showTaken();
        });
    }
}

void UsageProfileFields::setProfile(const TypedProfile& profile) {
    m_profile = profile;
    m_sms->setValue(static_cast<Extended>(profile.smsParts));
    m_data->setValue(static_cast<Extended>(profile.dataThousandths) / 1000);
    showMegabytes();
}

void UsageProfileFields::setSource(ProfileSource source) {
    m_source->setText(sourceText(source));
}

void UsageProfileFields::read() {
    const TypedProfile read{countOf(*m_sms, 1, kMostProfileCount),
                            countOf(*m_data, 1000, kMostDataThousandths)};
    if (read == m_profile)
        return;
    m_profile = read;
    showMegabytes();
    emit profileEdited(m_profile);
}

void UsageProfileFields::showTaken() {
    const TypedProfile taken = m_profile;
    if (m_sms->value() != static_cast<Extended>(taken.smsParts))
        m_sms->setValue(static_cast<Extended>(taken.smsParts));
    if (m_data->value() != static_cast<Extended>(taken.dataThousandths) / 1000)
        m_data->setValue(static_cast<Extended>(taken.dataThousandths) / 1000);
}

// The tip says the rule and what it makes of the number typed.
void UsageProfileFields::showMegabytes() {
    m_data->setToolTip(QStringLiteral("Мобильный интернет в месяц, в гигабайтах, до трёх знаков "
                                      "после запятой. 1 ГБ = 1024 МБ, начатый мегабайт считается "
                                      "целым: сейчас %1 МБ.")
                           .arg(megabytesOfGigabytes(m_profile.dataThousandths)));
}

} // namespace tariff
