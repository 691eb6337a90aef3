#pragma once

#include "core/calc/extended.h"
#include "core/calc/number_text.h"
#include "gui/separators.h"

#include <QClipboard>
#include <QLineEdit>

#include <exception>
#include <functional>

namespace tariff {

// A line edit holding one extended number. Focused, it shows the number's
// edit text (at most `decimals` decimals, trailing zeros dropped) for
// typing; unfocused, the display pattern, right-aligned. Every keystroke is
// checked so that the text keeps converting; leaving the field rounds the
// number to its decimals.
//
// An error raised while the field handles an event (a paste, a leave) cannot
// go on through Qt's frames, so it is stopped there and handed to
// reportError, whose owner shows it: the application's error display
// (TariffApplication::reportError), which gives the field its focus back.
class NumericEdit : public QLineEdit {
    Q_OBJECT

public:
    NumericEdit(int decimals, NumberPattern displayFormat,
                std::function<void(std::exception_ptr)> reportError, QWidget* parent = nullptr);

    // Converts the current edit text afresh. A text that does not convert
    // reads as 0, silently, and is left as it is.
    Extended value();
    // Keeps the number unrounded; only its texts are rounded.
    void setValue(Extended value);

    void setSeparators(const Separators& separators);
    const Separators& separators() const { return m_separators; }

    int decimals() const { return m_decimals; }
    NumberPattern displayFormat() const { return m_displayFormat; }

    // The text the user edits, also while the field shows its display text.
    QString editText() const;

    // Both '.' and ',' typed (not only the keypad's key) are the decimal
    // separator of the locale, as people type numbers whatever the locale.
    // Off: a character the field refuses is dropped with a beep.
    void setEitherDecimalKey(bool on) { m_eitherDecimalKey = on; }
    // Escape takes the edit back: the number the field held when it was
    // entered, told as an edit (textEdited). Off: Escape shows the field's
    // number as it stands, read from the text or not.
    void setEscapeTakesBackTheEdit(bool on) { m_escapeTakesBack = on; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Runs an event handler's work; what it throws goes to m_reportError.
    void guarded(const std::function<void()>& work) noexcept;
    // A typed character goes in only when the text keeps converting.
    void type(QKeyEvent* event);
    QString cleaned(QString text) const;
    Extended convert(const QString& text) const;
    // The text with the selection, or at the cursor, replaced by insertion.
    QString withInsertion(const QString& insertion) const;
    bool accepts(const QString& insertion) const;
    QString numberText(NumberPattern pattern) const;
    void showEditText();
    void showDisplayText();
    void leave();
    void revertToNumber();
    void paste(QClipboard::Mode mode);

    const int m_decimals;
    const NumberPattern m_editFormat;
    const NumberPattern m_displayFormat;
    const std::function<void(std::exception_ptr)> m_reportError;
    Separators m_separators;
    Extended m_number = 0;
    // Set from entering until a successful leave. Focus lost to another
    // window or to a popup (the context menu) is not a leave.
    bool m_entered = false;
    // The number when the field was entered, or given since.
    Extended m_enteredNumber = 0;
    bool m_eitherDecimalKey = false;
    bool m_escapeTakesBack = false;
};

} // namespace tariff
