// Times what a very long text costs the numeric field: a paste of a million
// digits that converts (zeros) and one that does not (ones, whose error box
// is answered at once), leaving the field, and keys typed at the end of
// the longest text the field takes. Needs an X server: bash scripts/with-display
// build/bench_long_paste

#include "gui/numeric_edit.h"
#include "gui/tariff_application.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace tariff::bench {

namespace {

constexpr qsizetype kLength = 1'000'000;

void report(const char* step, const QElapsedTimer& clock) {
    std::printf("%-40s %8.1f ms\n", step, double(clock.nsecsElapsed()) / 1e6);
}

// Closes each error box as soon as it is shown and notes when that was.
class BoxCloser : public QObject {
public:
    explicit BoxCloser(const QElapsedTimer& clock) : m_clock(clock) {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            report("  error box shown", m_clock);
            box->button(QMessageBox::Ok)->click();
            m_closed = true;
        });
        m_timer.start(1);
    }
    bool closed() const { return m_closed; }

private:
    const QElapsedTimer& m_clock;
    QTimer m_timer;
    bool m_closed = false;
};

void run() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Button"), &window);
    auto* field =
        new NumericEdit(1, NumberPattern::required(1), &TariffApplication::reportError, &window);
    field->setSeparators(Separators{',', QChar(0x00a0)});
    layout->addWidget(button);
    layout->addWidget(field);
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return;

    for (const char digit : {'0', '1'}) {
        std::printf("a million '%c' digits\n", digit);
        QGuiApplication::clipboard()->setText(QString(kLength, QLatin1Char(digit)));
        field->setFocus(Qt::TabFocusReason);
        QElapsedTimer clock;
        BoxCloser closer(clock);
        clock.start();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        report("  paste handled", clock);
        QCoreApplication::processEvents();
        if (digit == '1' && !QTest::qWaitFor([&closer] { return closer.closed(); }, 120000))
            std::printf("  no error box\n");
        report("  events done", clock);
        clock.restart();
        QTest::keyClick(field, Qt::Key_Tab);
        report("  field left", clock);
    }

    std::printf("keys at the end of the longest text\n");
    field->setFocus(Qt::TabFocusReason);
    field->setText(QString(1023, QLatin1Char('0')));
    field->end(false);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(field, Qt::Key_5);
    report("  accepted digit", clock);
    clock.restart();
    QTest::keyClick(field, Qt::Key_X);
    report("  refused letter", clock);
    clock.restart();
    QTest::keyClick(field, Qt::Key_Backspace);
    report("  backspace", clock);
}

} // namespace

} // namespace tariff::bench

int main(int argc, char** argv) {
    tariff::TariffApplication application(argc, argv);
    tariff::bench::run();
    return 0;
}
