#include "gui/numeric_edit.h"

#include "core/calc/error.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <limits>
#include <utility>

namespace tariff {

namespace {

// A typed character is judged by the first 63 characters of the text it
// would make; a longer text is converted whole only when the field is left.
constexpr qsizetype kCheckedLength = 63;

// The longest text typing or pasting may leave: far beyond any number a user
// means, and short enough for the edit to lay out at once. The edit's own
// layout of a million pasted digits holds the window for seconds, at every
// change and repaint.
constexpr qsizetype kLongestText = 1024;

bool isControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

bool isLeave(Qt::FocusReason reason) {
    // Another window (an error box, the save dialog) or a popup taking the
    // focus leaves the field the focus of its own window.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

// The keypad's decimal key: Period with most layouts, Comma (KP_Separator)
// with some.
bool isKeypadDecimal(const QKeyEvent& event) {
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return (event.modifiers() & Qt::KeypadModifier) && !(event.modifiers() & chord) &&
           (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma);
}

// '.' or ',' typed without Ctrl, Alt or Meta.
bool isPointOrComma(const QKeyEvent& event) {
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !(event.modifiers() & chord) &&
           (event.text() == QLatin1String(".") || event.text() == QLatin1String(","));
}

// The standard menu's actions carry no names, so Paste is known by its
// caption, the shortcut after the tab left aside.
QAction* standardPasteAction(const QMenu& menu) {
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* action : menu.actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    }
    return nullptr;
}

} // namespace

NumericEdit::NumericEdit(int decimals, NumberPattern displayFormat,
                         std::function<void(std::exception_ptr)> reportError, QWidget* parent)
    : QLineEdit(parent), m_decimals(decimals),
      m_editFormat(decimals > 0 ? NumberPattern::optional(decimals) : NumberPattern::required(0)),
      m_displayFormat(displayFormat), m_reportError(std::move(reportError)) {
    setMaxLength(std::numeric_limits<int>::max());
    // Text reaches the field only by typing and pasting, both checked here.
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    showDisplayText();
}

Extended NumericEdit::value() {
    try {
        m_number = convert(cleaned(editText()));
    } catch (const Error&) {
        m_number = 0;
    }
    return m_number;
}

void NumericEdit::setValue(Extended value) {
    // A number given while the field is edited is what Escape goes back to.
    m_enteredNumber = value;
    if (value == m_number)
        return;
    m_number = value;
    if (m_entered)
        showEditText();
    else
        showDisplayText();
}

void NumericEdit::setSeparators(const Separators& separators) {
    m_separators = separators;
    // Text being edited stays as the user typed it.
    if (!m_entered)
        showDisplayText();
}

void NumericEdit::guarded(const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (...) {
        m_reportError(std::current_exception());
    }
}

QString NumericEdit::editText() const {
    return m_entered ? text() : numberText(m_editFormat);
}

void NumericEdit::focusInEvent(QFocusEvent* event) {
    const bool entering = !m_entered;
    if (entering) {
        m_entered = true;
        m_enteredNumber = m_number;
        showEditText();
    }
    QLineEdit::focusInEvent(event);
    if (entering && event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void NumericEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (m_entered && isLeave(event->reason()))
        guarded([this] { leave(); });
}

void NumericEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        guarded([this] { paste(QClipboard::Clipboard); });
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (m_escapeTakesBack) {
            m_number = m_enteredNumber;
            revertToNumber();
            emit textEdited(text());
            return;
        }
        revertToNumber();
        return;
    }
    if (isKeypadDecimal(*event) || (m_eitherDecimalKey && isPointOrComma(*event))) {
        // Whatever the keyboard layout makes of it, the keypad's decimal key
        // (and, where asked, '.' or ',') types the separator of the locale,
        // so it is never refused as the wrong one.
        QKeyEvent separator(event->type(), event->key(), event->modifiers(),
                            QString(QLatin1Char(m_separators.decimal)), event->isAutoRepeat(),
                            event->count());
        type(&separator);
        event->setAccepted(separator.isAccepted());
        return;
    }
    type(event);
}

void NumericEdit::type(QKeyEvent* event) {
    const QString typed = event->text();
    if (!typed.isEmpty() && !isControl(typed.front()) && !accepts(typed)) {
        event->accept();
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumericEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The X11 selection paste goes through the same check as any paste.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        event->accept();
        guarded([this] {
            deselect();
            paste(QClipboard::Selection);
        });
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NumericEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (QAction* pasteAction = standardPasteAction(*menu)) {
        disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
        connect(pasteAction, &QAction::triggered, this,
                [this] { guarded([this] { paste(QClipboard::Clipboard); }); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QString NumericEdit::cleaned(QString text) const {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text = text.mid(begin, end - begin);
    if (m_separators.thousands != QLatin1Char(m_separators.decimal))
        text.remove(m_separators.thousands);
    if (text.isEmpty())
        return QStringLiteral("0");
    if (text == QLatin1String("-"))
        return QStringLiteral("-0");
    return text;
}

Extended NumericEdit::convert(const QString& text) const {
    return textToNumber(text.toStdString(), m_separators.decimal);
}

QString NumericEdit::withInsertion(const QString& insertion) const {
    QString result = text();
    if (hasSelectedText())
        result.replace(selectionStart(), selectionLength(), insertion);
    else
        result.insert(cursorPosition(), insertion);
    return result;
}

bool NumericEdit::accepts(const QString& insertion) const {
    QString result = withInsertion(insertion);
    if (result.size() > kLongestText)
        return false;
    result = cleaned(std::move(result));

    const QChar decimal = QLatin1Char(m_separators.decimal);
    const qsizetype separator = result.indexOf(decimal);
    if (separator >= 0 && result.size() - separator - 1 > m_decimals)
        return false;
    for (const QChar c : result) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && c != QLatin1Char('-') && c != decimal)
            return false;
    }
    try {
        convert(result.left(kCheckedLength));
    } catch (const Error&) {
        return false;
    }
    return true;
}

QString NumericEdit::numberText(NumberPattern pattern) const {
    return QString::fromStdString(patternText(m_number, pattern, m_separators.decimal));
}

void NumericEdit::showEditText() {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setText(numberText(m_editFormat));
}

void NumericEdit::showDisplayText() {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(numberText(m_displayFormat));
}

void NumericEdit::leave() {
    Extended number = 0;
    try {
        number = convert(cleaned(text()));
    } catch (const Error&) {
        // The focus comes straight back, so the user corrects the text in
        // place; the previous number stays.
        setFocus(Qt::OtherFocusReason);
        selectAll();
        throw;
    }
    m_number = number;
    m_entered = false;
    showDisplayText();
}

void NumericEdit::revertToNumber() {
    showEditText();
    selectAll();
}

void NumericEdit::paste(QClipboard::Mode mode) {
    const QString clip = QGuiApplication::clipboard()->text(mode);
    if (clip.isEmpty() && !hasSelectedText())
        return;
    // Judged before it reaches the edit: a text that does not convert never
    // costs the edit its layout and undo steps, and the text from before
    // stays as it was.
    const QString pasted = withInsertion(clip);
    try {
        convert(cleaned(pasted));
    } catch (const Error&) {
        selectAll();
        setFocus(Qt::OtherFocusReason);
        throw;
    }
    if (pasted.size() > kLongestText) {
        QApplication::beep();
        return;
    }
    insert(clip);
}

} // namespace tariff
