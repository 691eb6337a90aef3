// Thousands of random keystrokes, pastes (up to 1 MB of text) and mouse
// clicks into the running main window. Every modal window and popup that
// opens meanwhile (error boxes, the context menu) is closed again; the save
// dialog is answered through FileDialog, with a report's name or cancelled. The program must
// survive all of it, and after every step each field must still read a number: a field without the
// focus shows a text that converts. The sequence is fixed by a seed; TARIFF_MONKEY_SEED and
// TARIFF_MONKEY_STEPS choose another one or a longer one.

#include "app/calculator/main_window.h"
#include "core/calc/error.h"
#include "core/calc/number_text.h"
#include "gui/file_dialog.h"
#include "gui/numeric_edit.h"
#include "tests/window/form_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cmath>
#include <random>

namespace tariff {

namespace {

constexpr int kDefaultSteps = 4000;
constexpr unsigned kDefaultSeed = 20261215;
constexpr qsizetype kMegabyte = 1 << 20;

int environmentNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// What a monkey types: digits, both separators, signs, exponent letters,
// spaces (the plain one and the Russian group separator) and a letter.
const QString kTyped = QStringLiteral("0123456789,,..--+eE \u00A0x");

struct KeyChord {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const std::array kEditKeys = {
    KeyChord{Qt::Key_Backspace, Qt::NoModifier},  KeyChord{Qt::Key_Delete, Qt::NoModifier},
    KeyChord{Qt::Key_Left, Qt::NoModifier},       KeyChord{Qt::Key_Right, Qt::NoModifier},
    KeyChord{Qt::Key_Left, Qt::ShiftModifier},    KeyChord{Qt::Key_Home, Qt::NoModifier},
    KeyChord{Qt::Key_End, Qt::ShiftModifier},     KeyChord{Qt::Key_Tab, Qt::NoModifier},
    KeyChord{Qt::Key_Backtab, Qt::ShiftModifier}, KeyChord{Qt::Key_Return, Qt::NoModifier},
    KeyChord{Qt::Key_Escape, Qt::NoModifier},     KeyChord{Qt::Key_Up, Qt::NoModifier},
    KeyChord{Qt::Key_Down, Qt::NoModifier},       KeyChord{Qt::Key_PageDown, Qt::NoModifier},
    KeyChord{Qt::Key_A, Qt::ControlModifier},     KeyChord{Qt::Key_C, Qt::ControlModifier},
    KeyChord{Qt::Key_X, Qt::ControlModifier},     KeyChord{Qt::Key_V, Qt::ControlModifier},
    KeyChord{Qt::Key_Z, Qt::ControlModifier},     KeyChord{Qt::Key_Y, Qt::ControlModifier},
    KeyChord{Qt::Key_Insert, Qt::ShiftModifier},
};

// Big pastes the monkey makes sure to try, whatever the seed: a field must
// refuse or take each of them whole and stay usable.
const std::array kMegabyteFills = {QLatin1Char('0'), QLatin1Char(' '), QLatin1Char('9'),
                                   QLatin1Char('x')};

} // namespace

class MonkeyTest : public FormTestCase {
    Q_OBJECT

private slots:
    void randomInputLeavesEveryFieldANumber() {
        const unsigned seed = static_cast<unsigned>(
            environmentNumber("TARIFF_MONKEY_SEED", static_cast<int>(kDefaultSeed)));
        const int steps = environmentNumber("TARIFF_MONKEY_STEPS", kDefaultSteps);
        m_random.seed(seed);

        QTimer closer;
        closer.setInterval(5);
        connect(&closer, &QTimer::timeout, this, &MonkeyTest::closeWhatOpened);
        closer.start();

        for (int step = 0; step < steps; ++step) {
            answerTheNextSaveDialog();
            act(step);
            QCoreApplication::processEvents(); // queued error boxes open and close here
            // A field being edited keeps its text while an error box has the
            // focus; it is judged once the window has the focus back.
            QVERIFY2(windowActiveAgain(), "the window gets the focus back");
            const QString broken = fieldNotReadingANumber();
            QVERIFY2(broken.isEmpty(),
                     qPrintable(QStringLiteral("seed %1, step %2: %3\nafter %4")
                                    .arg(seed)
                                    .arg(step)
                                    .arg(broken, m_trace.join(QStringLiteral("\n  ")))));
        }
        closer.stop();
        FileDialog::instance().reset();
        qInfo("seed %u: %d steps, %d error boxes, %d saves", seed, steps, m_errorBoxes, m_saves);
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    bool windowActiveAgain() {
        MainWindow& form = driver().form();
        if (form.isActiveWindow() || QTest::qWaitForWindowActive(&form))
            return true;
        form.activateWindow(); // as the user would, by clicking on it
        return QTest::qWaitForWindowActive(&form);
    }

    QWidget* target() {
        QWidget* focused = QApplication::focusWidget();
        return focused != nullptr ? focused : &driver().form();
    }

    // The last actions, for the failure message.
    void note(const QString& action) {
        m_trace << QStringLiteral("%1 on %2").arg(action, target()->objectName());
        if (m_trace.size() > 12)
            m_trace.removeFirst();
    }

    void act(int step) {
        // A few megabyte pastes early on, then whatever the dice say.
        if (step % 97 == 13 && step / 97 < static_cast<int>(kMegabyteFills.size())) {
            note(QStringLiteral("1 MB paste"));
            pasteInto(randomField(), QString(kMegabyte, kMegabyteFills[step / 97]));
            return;
        }
        const int roll = pick(100);
        if (roll < 45) {
            const QChar c = kTyped.at(pick(static_cast<int>(kTyped.size())));
            note(QStringLiteral("key '%1'").arg(c));
            QTest::keyClick(target(), c.toLatin1());
        } else if (roll < 55) {
            const QString text(kTyped.at(pick(static_cast<int>(kTyped.size()))));
            note(QStringLiteral("text '%1'").arg(text));
            QTest::keyClicks(target(), text);
        } else if (roll < 75) {
            const auto chord =
                kEditKeys[static_cast<std::size_t>(pick(static_cast<int>(kEditKeys.size())))];
            note(QKeySequence(chord.key | chord.modifiers).toString());
            QTest::keyClick(target(), chord.key, chord.modifiers);
        } else if (roll < 85) {
            const QString text = randomText();
            note(QStringLiteral("paste '%1'").arg(text.left(20)));
            pasteInto(randomField(), text);
        } else if (roll < 95) {
            clickSomewhere();
        } else {
            const char* button = roll < 98 ? "Button1" : "Button2";
            note(QLatin1String(button));
            driver().click(button);
        }
    }

    NumericEdit* randomField() {
        const QList<NumericEdit*> fields = driver().form().findChildren<NumericEdit*>();
        return fields.at(pick(static_cast<int>(fields.size())));
    }

    QString randomText() {
        switch (pick(6)) {
        case 0:
            return QString::number(std::uniform_real_distribution<double>(-1e6, 1e6)(m_random), 'f',
                                   pick(6))
                .replace(QLatin1Char('.'), QLatin1Char(','));
        case 1:
            return QStringLiteral("1e4933");
        case 2:
            return QString(pick(200) + 1, QLatin1Char('9'));
        case 3:
            return QStringLiteral("\t12,5\n");
        case 4:
            return QString();
        default: {
            QString junk;
            for (int i = pick(20); i > 0; --i)
                junk += kTyped.at(pick(static_cast<int>(kTyped.size())));
            return junk;
        }
        }
    }

    // Through the clipboard with Ctrl+V, the X11 selection with the middle
    // button, or the context menu's Paste.
    void pasteInto(NumericEdit* field, const QString& text) {
        const int how = pick(3);
        QGuiApplication::clipboard()->setText(text, how == 1 ? QClipboard::Selection
                                                             : QClipboard::Clipboard);
        if (how == 1) {
            QTest::mouseClick(field, Qt::MiddleButton);
            return;
        }
        field->setFocus(Qt::MouseFocusReason);
        if (how == 0) {
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            return;
        }
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    field->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(field, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().contains(QLatin1String("Paste")) && action->isEnabled())
                paste = action;
        menu->close();
        if (paste != nullptr)
            paste->trigger();
    }

    void clickSomewhere() {
        MainWindow& form = driver().form();
        const QPoint at(pick(form.width()), pick(form.height()));
        QWidget* hit = form.childAt(at);
        QWidget* widget = hit != nullptr ? hit : &form;
        const QPoint local = widget->mapFrom(&form, at);
        const Qt::MouseButton button =
            std::array{Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}[pick(4)];
        note(QStringLiteral("click %1 on %2").arg(button).arg(widget->objectName()));
        if (pick(5) == 0)
            QTest::mouseDClick(widget, button, Qt::NoModifier, local);
        else
            QTest::mouseClick(widget, button, Qt::NoModifier, local);
    }

    // Keeps one answer set for the save dialog, whenever it comes: a name
    // one time in three, else cancelled.
    void answerTheNextSaveDialog() {
        FileDialog& dialog = FileDialog::instance();
        if (dialog.hasNextAnswer())
            return;
        if (m_nextAnswerSaves) // and it was taken
            ++m_saves;
        m_nextAnswerSaves = std::uniform_int_distribution<int>(0, 2)(m_answerRandom) == 0;
        dialog.setNextFileName(m_nextAnswerSaves ? m_reports.filePath(QStringLiteral("report.txt"))
                                                 : QString());
    }

    // Runs from the nested event loops of whatever opened.
    void closeWhatOpened() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (box->icon() == QMessageBox::Critical)
                ++m_errorBoxes;
            box->buttons().front()->click();
            return;
        }
        modal->close();
    }

    // The name and text of the first field whose text does not convert, if
    // any. The focused field may hold an unfinished text; it still reads.
    QString fieldNotReadingANumber() {
        for (NumericEdit* field : driver().form().findChildren<NumericEdit*>()) {
            if (!std::isfinite(field->value()))
                return field->objectName() + QStringLiteral(" reads no number");
            if (field->hasFocus())
                continue;
            const QString shown = field->text();
            try {
                textToNumber(shown.toStdString(), field->separators().decimal);
            } catch (const Error&) {
                return field->objectName() + QStringLiteral(" shows ") + shown.left(80);
            }
        }
        return {};
    }

    std::mt19937 m_random;
    // Dice of their own, so the answers leave the seed's steps as they were.
    std::mt19937 m_answerRandom;
    bool m_nextAnswerSaves = false;
    QTemporaryDir m_reports;
    QStringList m_trace;
    int m_errorBoxes = 0;
    int m_saves = 0;
};

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::MonkeyTest; });
}

#include "monkey_test.moc"
