// The three fields of NumericEditTestCase: what is pasted, and texts as long
// as a field takes.
#include "gui/numeric_edit.h"

#include "core/calc/error.h"
#include "tests/window/numeric_edit_test_case.h"
#include "tests/window/widgets_test_support.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLayout>
#include <QMenu>
#include <QTest>

#include <exception>
#include <string>
#include <vector>

namespace tariff {

class NumericEditPasteTest : public NumericEditTestCase {
    Q_OBJECT

private slots:
    void pastedNumberIsRoundedOnLeaving();
    void failedPasteRestoresTheTextAndShowsTheError_data();
    void failedPasteRestoresTheTextAndShowsTheError();
    void pasteOverTheWholeText();
    void errorGoesToTheOwnersPath();
    void longPasteIsJudgedWhole_data();
    void longPasteIsJudgedWhole();
    void typingStopsAtTheLongestText();
};

void NumericEditPasteTest::pastedNumberIsRoundedOnLeaving() {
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

void NumericEditPasteTest::failedPasteRestoresTheTextAndShowsTheError_data() {
    QTest::addColumn<int>("route");
    QTest::newRow("Ctrl+V") << int(PasteRoute::ControlV);
    QTest::newRow("Shift+Insert") << int(PasteRoute::ShiftInsert);
    QTest::newRow("context menu") << int(PasteRoute::ContextMenu);
    QTest::newRow("middle button") << int(PasteRoute::MiddleButton);
}

void NumericEditPasteTest::failedPasteRestoresTheTextAndShowsTheError() {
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

void NumericEditPasteTest::pasteOverTheWholeText() {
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
void NumericEditPasteTest::errorGoesToTheOwnersPath() {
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

void NumericEditPasteTest::longPasteIsJudgedWhole_data() {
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

void NumericEditPasteTest::longPasteIsJudgedWhole() {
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

void NumericEditPasteTest::typingStopsAtTheLongestText() {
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

} // namespace tariff

TARIFF_WIDGETS_TEST_MAIN(tariff::NumericEditPasteTest)

#include "numeric_edit_paste_test.moc"
