#pragma once

#include "core/calc/extended.h"
#include "core/settings/profile_file.h"
#include "gui/window_placement.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <exception>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tariff {

// One stored number: a field's name ("Curs") and how to read and set its
// Value. The key in the file is name + "_Value".
struct StoredValue {
    std::string name;
    std::function<Extended()> read;
    std::function<void(Extended)> write;
};

// Keeps the window's placement and the stored values in section "TForm1" of
// an INI file: restores them when the window is shown (before the window's
// own showEvent), saves them when it closes or the session manager asks the
// program to commit its data, and once more at destruction only if no save
// completed since the restore. Values are written with the current decimal
// separator and read with it or, failing that, with the other one. Errors go
// to reportError and the event goes on: the window is still shown, closing
// still closes. The window starts at designedOuterRect (frame included) until
// a stored placement says otherwise; a stored placement is kept on the screen.
//
// It owns the window's placement and watches the window (and its native
// window) as their one event filter. The destructor may save, which
// reads the fields through the StoredValue functions: the window must
// destroy this object while its fields still exist, e.g. by holding it in a
// std::unique_ptr member declared after everything the functions use (or
// resetting it first thing in its destructor). Give it no QObject parent.
class FormStorage : public QObject {
public:
    FormStorage(QWidget* window, const QRect& designedOuterRect, std::string iniPath,
                std::vector<StoredValue> values, std::function<char()> decimalSeparator,
                std::function<void(const std::exception&)> reportError);
    ~FormStorage() override;

    // Both report their errors instead of throwing them.
    void restore();
    void save(); // does nothing before a restore has read the placement

    bool saved() const { return m_saved; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // false when the stored rectangle placed nothing
    bool restorePlacement(const ProfileFile::Contents& stored);
    void restoreValues(const ProfileFile::Contents& stored);
    void report(const std::exception& error) const;

    QPointer<QWidget> m_window;
    WindowPlacement m_placement;
    ProfileFile m_file;
    std::vector<StoredValue> m_values;
    std::function<char()> m_decimalSeparator;
    std::function<void(const std::exception&)> m_reportError;
    bool m_restored = false; // the placement has been read once: saving may start
    bool m_saved = false;    // a save completed since the last restore
};

} // namespace tariff
