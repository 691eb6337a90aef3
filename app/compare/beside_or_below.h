#pragma once

#include <QWidget>

class QBoxLayout;

namespace tariff {

// Two groups of fields side by side while the width holds both, else the
// second under the first: the chart's range and the usage profile, on one
// line in a wide window and whole on a small screen. Each group keeps its
// width, at the left.
class BesideOrBelow : public QWidget {
    Q_OBJECT

public:
    BesideOrBelow(QWidget* first, QWidget* second, QWidget* parent);

    bool beside() const;

    // As narrow as the wider group: side by side they only ever stand in a
    // width that holds both.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);

    QWidget* m_first;
    QWidget* m_second;
    QBoxLayout* m_layout;
};

} // namespace tariff
