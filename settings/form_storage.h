#pragma once

#include "calc/extended.h"

#include <QObject>
#include <QString>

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

// Keeps the window's placement and the stored values in an INI file:
// restores them when the window is shown (before the window's own show
// handler), saves them when it closes, and once more at destruction only if
// that save did not complete. Errors go to reportError; the event goes on.
class FormStorage : public QObject {
public:
    FormStorage(QWidget* window, std::string iniPath, std::vector<StoredValue> values,
                std::function<char()> decimalSeparator,
                std::function<void(const std::exception&)> reportError);
    ~FormStorage() override;

    void restore();
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Impl;
    Impl* m_impl;
};

} // namespace tariff
