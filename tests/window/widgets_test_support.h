#pragma once

#include "gui/tariff_application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QTimer>

namespace tariff {

// Like QTEST_MAIN, but with the program's own application object, so that
// errors go through the real error display.
#define TARIFF_WIDGETS_TEST_MAIN(TestClass)                                                        \
    int main(int argc, char** argv) {                                                              \
        tariff::TariffApplication application(argc, argv);                                         \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// Answers every message box that opens while it lives by pressing its OK
// button, and remembers what the box said.
class MessageBoxWatcher : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
    };

    MessageBoxWatcher() {
        connect(&m_timer, &QTimer::timeout, this, &MessageBoxWatcher::answer);
        m_timer.start(10);
    }

    const QList<Box>& boxes() const { return m_boxes; }

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_boxes.append({box->windowTitle(), box->text(), box->icon(), box->buttons().size()});
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    QTimer m_timer;
    QList<Box> m_boxes;
};

// A message box as it stood on the screen.
struct ShownBox {
    QString text;
    QRect frame;
    QRect screen;

    bool onScreen() const { return screen.contains(frame); }
    QString placement() const {
        return QStringLiteral("box %1x%2 at %3,%4")
            .arg(frame.width())
            .arg(frame.height())
            .arg(frame.x())
            .arg(frame.y());
    }
};

// Like MessageBoxWatcher, but records where each box stood, once the window
// manager has framed it.
class ShownBoxWatcher : public QObject {
public:
    ShownBoxWatcher() {
        connect(&m_timer, &QTimer::timeout, this, &ShownBoxWatcher::answer);
        m_timer.start(10);
    }
    const QList<ShownBox>& boxes() const { return m_boxes; }
    // Whether exactly one box has been shown; the wait only guards against
    // a hang, it is no measure of speed.
    [[nodiscard]] bool waitForOne() const {
        return QTest::qWaitFor([this] { return m_boxes.size() == 1; }, 60000);
    }

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowExposed(box))
            return;
        m_timer.stop();
        if (!QTest::qWaitFor([box] { return box->frameGeometry() != box->geometry(); }, 2000))
            qWarning("the message box was not framed");
        m_boxes.append({box->text(), box->frameGeometry(), box->screen()->availableGeometry()});
        box->button(QMessageBox::Ok)->click();
        m_timer.start();
    }

    QTimer m_timer;
    QList<ShownBox> m_boxes;
};

} // namespace tariff
