#pragma once

#include "core/compare/typed_profile.h"
#include "gui/separators.h"

#include <QWidget>

class QLabel;

namespace tariff {

class NumericEdit;

// Where the profile's counts come from, named beside them.
enum class ProfileSource { typed, fromLog };

// The usage profile above the chart: outgoing SMS parts a month (whole) and
// data a month in gigabytes (up to three decimals, '.' or ',' the decimal
// point), priced by the model as whole megabytes (typed_profile.h), and its
// source beside them. A number past the most is taken as the most, a
// negative one as 0, and shown so when the field is left. Escape takes the
// edit back, as in the tariff editor. It tells each change of the profile as
// it is typed.
class UsageProfileFields : public QWidget {
    Q_OBJECT

public:
    UsageProfileFields(const Separators& separators, QWidget* parent);

    NumericEdit* smsEdit() const { return m_sms; }
    NumericEdit* dataEdit() const { return m_data; }
    QLabel* sourceLabel() const { return m_source; }

    const TypedProfile& profile() const { return m_profile; }
    // Shown without telling profileEdited().
    void setProfile(const TypedProfile& profile);
    void setSource(ProfileSource source);

signals:
    void profileEdited(const TypedProfile& profile);

private:
    // The fields' numbers as the profile; told when it changed.
    void read();
    // A field left: the number taken is the one it shows.
    void showTaken();
    void showMegabytes();

    NumericEdit* m_sms = nullptr;
    NumericEdit* m_data = nullptr;
    QLabel* m_source = nullptr;
    TypedProfile m_profile;
};

} // namespace tariff
