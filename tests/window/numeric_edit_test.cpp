#include "core/calc/error.h"
#include "gui/numeric_edit.h"
#include "tests/window/widgets_test_support.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace tariff {

namespace {
const Separators kRussian{',', QChar(0x00a0)};
const Separators kEnglish{'.', QLatin1Char(',')};
} // namespace

// A window with a button and three fields: no decimals shown as "0", one
// decimal shown as "0.0" and four decimals shown as "0.0000", in tab order.
class NumericEditTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void keypadDecimalKeyTypesTheDecimalSeparator_data();
    void keypadDecimalKeyTypesTheDecimalSeparator();
    void eitherDecimalKeyTypesTheDecimalSeparator_data();
    void eitherDecimalKeyTypesTheDecimalSeparator();
    void typedCharacterReplacesTheSelection();
    void wholeFieldDropsATrailingSeparatorOnLeaving();
    void pastedNumberIsRoundedOnLeaving();
    void failedPasteRestoresTheTextAndShowsTheError_data();
    void failedPasteRestoresTheTextAndShowsTheError();
    void pasteOverTheWholeText();
    void errorGoesToTheOwnersPath();
    void longPasteIsJudgedWhole_data();
    void longPasteIsJudgedWhole();
    void typingStopsAtTheLongestText();
    void failedLeaveKeepsTheFocusAndTheNumber();
    void failedLeaveByAClickLeavesTheButtonUp();
    void escapeRestoresTheNumber();
    void escapeCanTakeBackTheEdit();
    void reads_data();
    void reads();
    void unreadableTextReadsZeroAndStays();
    void focusedShowsEditTextUnfocusedTheDisplayFormat();
    void keyboardEntrySelectsAll_data();
    void keyboardEntrySelectsAll();
    void mouseEntryDoesNotSelect();
    void setValueKeepsTheNumberAndRoundsItsTexts();
    void setValueOfTheSameNumberChangesNothing();
    void newSeparatorsRenderTheDisplayText();

private:
    NumericEdit* field(int decimals) const;
    void tabInto(QWidget* widget);
    // After an error box: the field has its window's focus back, and the
    // keyboard once the window manager has made the window active again.
    void expectFocusBackIn(QWidget* field);

    std::unique_ptr<QWidget> m_window;
    QPushButton* m_button = nullptr;
    NumericEdit* m_whole = nullptr;
    NumericEdit* m_one = nullptr;
    NumericEdit* m_four = nullptr;
};

void NumericEditTest::expectFocusBackIn(QWidget* field) {
    QTRY_COMPARE(m_window->focusWidget(), field);
    // Which window the manager activates once the box is gone is its own
    // choice (on a loaded machine it has been none at all): what the field
    // owns is its window's focus, so ask for the activation when it does not
    // come, then check that the keyboard goes to the field.
    if (!QTest::qWaitForWindowActive(m_window.get(), 5000))
        m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get(), 30000));
    QCOMPARE(QApplication::focusWidget(), field);
}

void NumericEditTest::init() {
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_button = new QPushButton(QStringLiteral("Button"), m_window.get());
    m_whole = new NumericEdit(0, NumberPattern::required(0), &TariffApplication::reportError,
                              m_window.get());
    m_one = new NumericEdit(1, NumberPattern::required(1), &TariffApplication::reportError,
                            m_window.get());
    m_four = new NumericEdit(4, NumberPattern::required(4), &TariffApplication::reportError,
                             m_window.get());
    for (NumericEdit* edit : {m_whole, m_one, m_four}) {
        edit->setSeparators(kRussian);
        layout->addWidget(edit);
    }
    layout->insertWidget(0, m_button);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_button->setFocus();
}

void NumericEditTest::cleanup() {
    m_window.reset();
}

NumericEdit* NumericEditTest::field(int decimals) const {
    return decimals == 0 ? m_whole : decimals == 1 ? m_one : m_four;
}

void NumericEditTest::tabInto(QWidget* widget) {
    widget->previousInFocusChain()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), widget);
}

void NumericEditTest::typing_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("one decimal accepted") << 1 << "12,3"
                                          << "12,3";
    QTest::newRow("second decimal refused") << 1 << "12,34"
                                            << "12,3";
    QTest::newRow("fifth decimal refused") << 4 << "1,23456"
                                           << "1,2345";
    QTest::newRow("plus refused") << 4 << "+1"
                                  << "1";
    QTest::newRow("exponent refused") << 4 << "1E5e"
                                      << "15";
    QTest::newRow("letters refused") << 4 << "a1b2"
                                     << "12";
    QTest::newRow("point refused beside a comma") << 4 << "1.5"
                                                  << "15";
    QTest::newRow("minus in front") << 4 << "-1,5"
                                    << "-1,5";
    QTest::newRow("minus after a digit refused") << 4 << "1-2"
                                                 << "12";
    QTest::newRow("second minus refused") << 4 << "--3"
                                          << "-3";
    QTest::newRow("second separator refused") << 4 << "1,2,3"
                                              << "1,23";
    QTest::newRow("whole field takes a final separator") << 0 << "12,"
                                                         << "12,";
    QTest::newRow("whole field refuses a decimal") << 0 << "1,2"
                                                   << "1,";
}

void NumericEditTest::typing() {
    QFETCH(int, decimals);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    NumericEdit* edit = field(decimals);
    tabInto(edit);
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), text);
}

void NumericEditTest::keypadDecimalKeyTypesTheDecimalSeparator_data() {
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("keys"); // D the keypad's decimal key, S its separator key
    QTest::addColumn<QString>("text");
    // The digits come from the keypad too; "." and "," are the main keyboard's.
    QTest::newRow("Russian: keypad decimal") << true << "12D5"
                                             << "12,5";
    QTest::newRow("English: keypad decimal") << false << "12D5"
                                             << "12.5";
    QTest::newRow("Russian: keypad separator") << true << "12S5"
                                               << "12,5";
    QTest::newRow("English: keypad separator") << false << "12S5"
                                               << "12.5";
    QTest::newRow("Russian: second keypad decimal refused") << true << "1D5D2"
                                                            << "1,52";
    QTest::newRow("Russian: main keyboard point still refused") << true << "12.5"
                                                                << "125";
    QTest::newRow("English: main keyboard point") << false << "12.5"
                                                  << "12.5";
}

// The keypad's decimal key types the separator of the locale, whatever its
// keyboard layout makes of it.
void NumericEditTest::keypadDecimalKeyTypesTheDecimalSeparator() {
    QFETCH(bool, russian);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    m_four->setSeparators(russian ? kRussian : kEnglish);
    tabInto(m_four);
    for (const QChar key : keys) {
        if (key == QLatin1Char('D'))
            QTest::keyClick(m_four, Qt::Key_Period, Qt::KeypadModifier);
        else if (key == QLatin1Char('S'))
            QTest::keyClick(m_four, Qt::Key_Comma, Qt::KeypadModifier);
        else if (key.isDigit())
            QTest::keyClick(m_four, key.toLatin1(), Qt::KeypadModifier);
        else
            QTest::keyClick(m_four, key.toLatin1());
    }
    QCOMPARE(m_four->text(), text);
}

void NumericEditTest::eitherDecimalKeyTypesTheDecimalSeparator_data() {
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("Russian: a point") << true << "0.02"
                                      << "0,02";
    QTest::newRow("Russian: a comma") << true << "0,02"
                                      << "0,02";
    QTest::newRow("English: a comma") << false << "0,02"
                                      << "0.02";
    QTest::newRow("English: a point") << false << "0.02"
                                      << "0.02";
    QTest::newRow("Russian: a second point refused") << true << "1.5.2"
                                                     << "1,52";
    QTest::newRow("Russian: a comma after a point refused") << true << "1.5,2"
                                                            << "1,52";
    QTest::newRow("Russian: a fifth decimal still refused") << true << "0.12345"
                                                            << "0,1234";
}

// Where the owner asks (the comparison window), both '.' and ',' type the
// locale's decimal separator; without it a point is refused under Russian
// settings, as the keypad test shows.
void NumericEditTest::eitherDecimalKeyTypesTheDecimalSeparator() {
    QFETCH(bool, russian);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    m_four->setSeparators(russian ? kRussian : kEnglish);
    m_four->setEitherDecimalKey(true);
    tabInto(m_four);
    QTest::keyClicks(m_four, keys);
    QCOMPARE(m_four->text(), text);
}

void NumericEditTest::typedCharacterReplacesTheSelection() {
    tabInto(m_one);
    QTest::keyClicks(m_one, QStringLiteral("12,3"));
    QTest::keyClick(m_one, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(m_one, QStringLiteral("7"));
    QCOMPARE(m_one->text(), QStringLiteral("12,7"));
}

void NumericEditTest::wholeFieldDropsATrailingSeparatorOnLeaving() {
    tabInto(m_whole);
    QTest::keyClicks(m_whole, QStringLiteral("12,"));
    QTest::keyClick(m_whole, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_one);
    QCOMPARE(m_whole->text(), QStringLiteral("12"));
    QCOMPARE(m_whole->editText(), QStringLiteral("12"));
}

void NumericEditTest::pastedNumberIsRoundedOnLeaving() {
    QGuiApplication::clipboard()->setText(QStringLiteral("28,75"));
    tabInto(m_one);
    QTest::keyClick(m_one, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_one->text(), QStringLiteral("28,75"));
    QTest::keyClick(m_one, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_four);
    QCOMPARE(m_one->text(), QStringLiteral("28,8"));
    QVERIFY(m_one->value() == 28.8L);
}

enum class PasteRoute { ControlV, ShiftInsert, ContextMenu, MiddleButton };

void NumericEditTest::failedPasteRestoresTheTextAndShowsTheError_data() {
    QTest::addColumn<int>("route");
    QTest::newRow("Ctrl+V") << int(PasteRoute::ControlV);
    QTest::newRow("Shift+Insert") << int(PasteRoute::ShiftInsert);
    QTest::newRow("context menu") << int(PasteRoute::ContextMenu);
    QTest::newRow("middle button") << int(PasteRoute::MiddleButton);
}

void NumericEditTest::failedPasteRestoresTheTextAndShowsTheError() {
    QFETCH(int, route);
    QClipboard* clipboard = QGuiApplication::clipboard();
    tabInto(m_four);
    QTest::keyClicks(m_four, QStringLiteral("5"));
    // After the typed text, wherever the route puts the cursor.
    const QPoint end(m_four->width() - 4, m_four->height() / 2);

    MessageBoxWatcher watcher;
    switch (PasteRoute(route)) {
    case PasteRoute::ControlV:
        clipboard->setText(QStringLiteral("abc"));
        QTest::keyClick(m_four, Qt::Key_V, Qt::ControlModifier);
        break;
    case PasteRoute::ShiftInsert:
        clipboard->setText(QStringLiteral("abc"));
        QTest::keyClick(m_four, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case PasteRoute::ContextMenu: {
        clipboard->setText(QStringLiteral("abc"));
        QContextMenuEvent request(QContextMenuEvent::Mouse, end, m_four->mapToGlobal(end));
        QApplication::sendEvent(m_four, &request);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("&Paste")))
                paste = action;
        }
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        break;
    }
    case PasteRoute::MiddleButton:
        if (!clipboard->supportsSelection())
            QSKIP("no selection clipboard on this platform");
        clipboard->setText(QStringLiteral("abc"), QClipboard::Selection);
        QTest::mouseClick(m_four, Qt::MiddleButton, {}, end);
        break;
    }

    QTRY_COMPARE(watcher.boxes().size(), 1);
    const MessageBoxWatcher::Box& box = watcher.boxes().front();
    QCOMPARE(box.text, QStringLiteral("'5abc' is not a valid floating point value."));
    QCOMPARE(box.title, static_cast<TariffApplication*>(qApp)->title());
    QCOMPARE(box.icon, QMessageBox::Critical);
    expectFocusBackIn(m_four);
    QCOMPARE(m_four->text(), QStringLiteral("5"));
    QCOMPARE(m_four->selectedText(), QStringLiteral("5"));
}

void NumericEditTest::pasteOverTheWholeText() {
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    tabInto(m_one);
    MessageBoxWatcher watcher;
    QTest::keyClick(m_one, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(watcher.boxes().size(), 1);
    QCOMPARE(watcher.boxes().front().text,
             QStringLiteral("'abc' is not a valid floating point value."));
    expectFocusBackIn(m_one);
    QCOMPARE(m_one->text(), QStringLiteral("0"));
}

// The field knows no application: its owner says where its errors go.
void NumericEditTest::errorGoesToTheOwnersPath() {
    std::vector<std::string> reported;
    auto* own = new NumericEdit(
        1, NumberPattern::required(1),
        [&reported](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const Error& e) {
                reported.push_back(e.message());
            }
        },
        m_window.get());
    own->setSeparators(kRussian);
    m_window->layout()->addWidget(own);
    own->show();
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    tabInto(own);
    QTest::keyClick(own, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(reported, std::vector<std::string>{"'abc' is not a valid floating point value"});
    QCOMPARE(own->text(), QStringLiteral("0"));
}

namespace {

// The longest text typing or pasting may leave in a field.
constexpr qsizetype kLongestText = 1024;

} // namespace

void NumericEditTest::longPasteIsJudgedWhole_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("converts");
    // A million ones overflow the extended range: the conversion error.
    QTest::newRow("a million ones") << QString(1'000'000, QLatin1Char('1')) << false;
    // Zeros convert; beyond the longest text they are refused, with a beep.
    QTest::newRow("a million zeros") << QString(1'000'000, QLatin1Char('0')) << true;
    QTest::newRow("zeros one past the longest text")
        << QString(kLongestText + 1, QLatin1Char('0')) << true;
    QTest::newRow("zeros as long as the longest text")
        << QString(kLongestText, QLatin1Char('0')) << true;
}

void NumericEditTest::longPasteIsJudgedWhole() {
    QFETCH(QString, pasted);
    QFETCH(bool, converts);
    QGuiApplication::clipboard()->setText(pasted);
    tabInto(m_one);
    ShownBoxWatcher watcher;
    QTest::keyClick(m_one, Qt::Key_V, Qt::ControlModifier);
    if (converts) {
        QCOMPARE(m_one->text(), pasted.size() > kLongestText ? QStringLiteral("0") : pasted);
        QTest::keyClick(m_one, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_four);
        QCOMPARE(m_one->text(), QStringLiteral("0,0"));
        QVERIFY(watcher.boxes().isEmpty());
        return;
    }
    QVERIFY(watcher.waitForOne());
    const ShownBox& box = watcher.boxes().front();
    QVERIFY2(box.onScreen(), qPrintable(box.placement()));
    // Shortened in the middle; exact from the start and to the end.
    const QString ending = QStringLiteral("' is not a valid floating point value.");
    QVERIFY(box.text.startsWith(QStringLiteral("'111")));
    QVERIFY(box.text.endsWith(QStringLiteral("111") + ending));
    const qsizetype cut = box.text.indexOf(QChar(0x2026));
    QVERIFY(cut > 1);
    QVERIFY(box.text.mid(1, cut - 1).count(QLatin1Char('1')) == cut - 1);
    const QString tail = box.text.mid(cut + 1, box.text.size() - cut - 1 - ending.size());
    QVERIFY(!tail.isEmpty() && tail.count(QLatin1Char('1')) == tail.size());
    expectFocusBackIn(m_one);
    QCOMPARE(m_one->text(), QStringLiteral("0"));
}

void NumericEditTest::typingStopsAtTheLongestText() {
    const QString zeros(kLongestText - 1, QLatin1Char('0'));
    tabInto(m_four);
    m_four->setText(zeros);
    m_four->end(false);
    QTest::keyClicks(m_four, QStringLiteral("5,"));
    QCOMPARE(m_four->text(), zeros + QStringLiteral("5"));
    // Deleting is not checked.
    QTest::keyClick(m_four, Qt::Key_Backspace);
    QCOMPARE(m_four->text(), zeros);
}

void NumericEditTest::failedLeaveKeepsTheFocusAndTheNumber() {
    m_one->setSeparators(Separators{});
    m_one->setValue(3);
    tabInto(m_one);
    QTest::keyClicks(m_one, QStringLiteral("12.5"));
    // The user's settings change to Russian ones while the field is edited.
    m_one->setSeparators(kRussian);
    MessageBoxWatcher watcher;
    QTest::keyClick(m_one, Qt::Key_Tab);
    QTRY_COMPARE(watcher.boxes().size(), 1);
    QCOMPARE(watcher.boxes().front().text,
             QStringLiteral("'12.5' is not a valid floating point value."));
    expectFocusBackIn(m_one);
    QCOMPARE(m_one->text(), QStringLiteral("12.5"));
    QCOMPARE(m_one->selectedText(), QStringLiteral("12.5"));
    QTest::keyClick(m_one, Qt::Key_Escape);
    QCOMPARE(m_one->text(), QStringLiteral("3"));
}

void NumericEditTest::failedLeaveByAClickLeavesTheButtonUp() {
    m_one->setSeparators(Separators{});
    tabInto(m_one);
    QTest::keyClicks(m_one, QStringLiteral("12.5"));
    m_one->setSeparators(kRussian);
    int clicks = 0;
    connect(m_button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    MessageBoxWatcher watcher;
    // The error box opens between the press and the release.
    QTest::mousePress(m_button, Qt::LeftButton);
    QTRY_COMPARE(watcher.boxes().size(), 1);
    QVERIFY(!m_button->isDown());
    QTest::mouseRelease(m_button, Qt::LeftButton);
    QCOMPARE(clicks, 0);
    expectFocusBackIn(m_one);
}

void NumericEditTest::escapeRestoresTheNumber() {
    m_four->setValue(2.5L);
    tabInto(m_four);
    QTest::keyClicks(m_four, QStringLiteral("71"));
    QCOMPARE(m_four->text(), QStringLiteral("71"));
    QTest::keyClick(m_four, Qt::Key_Escape);
    QCOMPARE(m_four->text(), QStringLiteral("2,5"));
    QCOMPARE(m_four->selectedText(), QStringLiteral("2,5"));
    QCOMPARE(QApplication::focusWidget(), m_four);
}

// Where the owner asks, Escape goes back to the number of the entry even
// after the typed text was read (as an owner that prices each keystroke
// reads it), and tells it as an edit; a number set meanwhile is the new one
// to go back to.
void NumericEditTest::escapeCanTakeBackTheEdit() {
    m_four->setEscapeTakesBackTheEdit(true);
    m_four->setValue(2.5L);
    QStringList edited;
    connect(m_four, &QLineEdit::textEdited, this, [&](const QString& text) { edited << text; });
    tabInto(m_four);
    QTest::keyClicks(m_four, QStringLiteral("71"));
    QVERIFY(m_four->value() == 71);
    QTest::keyClick(m_four, Qt::Key_Escape);
    QCOMPARE(m_four->text(), QStringLiteral("2,5"));
    QCOMPARE(m_four->selectedText(), QStringLiteral("2,5"));
    QVERIFY(m_four->value() == 2.5L);
    QCOMPARE(edited.last(), QStringLiteral("2,5"));

    QTest::keyClicks(m_four, QStringLiteral("3"));
    m_four->setValue(4);
    QTest::keyClicks(m_four, QStringLiteral("9"));
    QTest::keyClick(m_four, Qt::Key_Escape);
    QCOMPARE(m_four->text(), QStringLiteral("4"));
    QTest::keyClick(m_four, Qt::Key_Tab);
    QCOMPARE(m_four->text(), QStringLiteral("4,0000"));
}

void NumericEditTest::reads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("negative");

    QTest::newRow("empty") << "" << 0.0 << false;
    QTest::newRow("lone minus") << "-" << 0.0 << true;
    QTest::newRow("lone separator") << "," << 0.0 << false;
    QTest::newRow("spaces around") << "  12,5  " << 12.5 << false;
    QTest::newRow("thousands separators")
        << QString::fromUtf8("1\u00a0234\u00a0567,5") << 1234567.5 << false;
}

void NumericEditTest::reads() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, negative);
    tabInto(m_four);
    m_four->setText(text);
    const Extended read = m_four->value();
    QVERIFY2(read == value, qPrintable(QString::number(double(read))));
    QCOMPARE(std::signbit(read), negative);
    QCOMPARE(m_four->text(), text);
}

void NumericEditTest::unreadableTextReadsZeroAndStays() {
    m_four->setValue(5);
    tabInto(m_four);
    m_four->setText(QStringLiteral("1,2,3"));
    QVERIFY(m_four->value() == 0);
    QCOMPARE(m_four->text(), QStringLiteral("1,2,3"));
    // The failed read made the number 0, which Escape shows.
    QTest::keyClick(m_four, Qt::Key_Escape);
    QCOMPARE(m_four->text(), QStringLiteral("0"));
}

void NumericEditTest::focusedShowsEditTextUnfocusedTheDisplayFormat() {
    m_four->setValue(2.5L);
    QCOMPARE(m_four->text(), QStringLiteral("2,5000"));
    QCOMPARE(m_four->editText(), QStringLiteral("2,5"));
    QVERIFY(m_four->alignment() & Qt::AlignRight);

    tabInto(m_four);
    QCOMPARE(m_four->text(), QStringLiteral("2,5"));
    QVERIFY(m_four->alignment() & Qt::AlignLeft);

    QTest::keyClick(m_four, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), m_one);
    QCOMPARE(m_four->text(), QStringLiteral("2,5000"));
    QVERIFY(m_four->alignment() & Qt::AlignRight);
    QCOMPARE(m_one->text(), QStringLiteral("0"));
    QCOMPARE(m_whole->text(), QStringLiteral("0"));
}

void NumericEditTest::keyboardEntrySelectsAll_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Tab") << 0;
    QTest::newRow("Shift+Tab") << 1;
    QTest::newRow("set from the program") << 2;
}

void NumericEditTest::keyboardEntrySelectsAll() {
    QFETCH(int, way);
    m_one->setValue(12.5L);
    if (way == 0) {
        tabInto(m_one);
    } else if (way == 1) {
        m_four->setFocus();
        QTest::keyClick(m_four, Qt::Key_Backtab);
    } else {
        m_one->setFocus();
    }
    QCOMPARE(QApplication::focusWidget(), m_one);
    QCOMPARE(m_one->selectedText(), QStringLiteral("12,5"));
}

void NumericEditTest::mouseEntryDoesNotSelect() {
    m_one->setValue(12.5L);
    QTest::mouseClick(m_one, Qt::LeftButton, {}, QPoint(3, m_one->height() / 2));
    QCOMPARE(QApplication::focusWidget(), m_one);
    QCOMPARE(m_one->text(), QStringLiteral("12,5"));
    QVERIFY(!m_one->hasSelectedText());
}

void NumericEditTest::setValueKeepsTheNumberAndRoundsItsTexts() {
    m_one->setValue(28.75L);
    QCOMPARE(m_one->text(), QStringLiteral("28,8"));
    QCOMPARE(m_one->editText(), QStringLiteral("28,8"));
    // A read converts the edit text, so it sees the rounded number.
    QVERIFY(m_one->value() == 28.8L);

    m_four->setValue(0.00005L);
    QCOMPARE(m_four->text(), QStringLiteral("0,0001"));
    tabInto(m_four);
    QCOMPARE(m_four->text(), QStringLiteral("0,0001"));
}

void NumericEditTest::setValueOfTheSameNumberChangesNothing() {
    tabInto(m_four);
    QTest::keyClicks(m_four, QStringLiteral("5"));
    m_four->setValue(0);
    QCOMPARE(m_four->text(), QStringLiteral("5"));
    m_four->setValue(7);
    QCOMPARE(m_four->text(), QStringLiteral("7"));
}

void NumericEditTest::newSeparatorsRenderTheDisplayText() {
    m_four->setValue(2.5L);
    m_four->setSeparators(Separators{});
    QCOMPARE(m_four->text(), QStringLiteral("2.5000"));
    QCOMPARE(m_four->editText(), QStringLiteral("2.5"));
    QVERIFY(m_four->value() == 2.5L);
}

} // namespace tariff

TARIFF_WIDGETS_TEST_MAIN(tariff::NumericEditTest)

#include "numeric_edit_test.moc"
