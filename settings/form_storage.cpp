#include "settings/form_storage.h"

#include "calc/error.h"
#include "calc/number_text.h"
#include "settings/profile_integer.h"
#include "settings/window_placement.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdio>

namespace tariff {

namespace {

constexpr const char* kSection = "TForm1";
// Values are written with the general text of 18 digits.
constexpr int kValuePrecision = 18;

// Blanks and control characters around a stored value are not part of it.
std::string trimmed(std::string_view text) {
    auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::string fourWords(int a, int b, int c, int d) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d,%d", a, b, c, d);
    return buffer;
}

enum class StoredState { normal, minimized, maximized };

StoredState stateOf(int showCmd) {
    switch (showCmd) {
    case 2:
    case 6:
        return StoredState::minimized;
    case 3:
        return StoredState::maximized;
    default: // 1, 5, 9 and anything unknown
        return StoredState::normal;
    }
}

// The placement keys of a save, in the order of the file.
std::vector<ProfileEntry> placementEntries(const QWidget* window) {
    const WindowPlacement placement = windowPlacement(window);
    const QRect& normal = placement.normalRect;
    return {{"Flags", std::to_string(placement.flags)},
            {"ShowCmd", std::to_string(placement.showCmd)},
            {"MinMaxPos", fourWords(placement.minPosition.x(), placement.minPosition.y(),
                                    placement.maxPosition.x(), placement.maxPosition.y())},
            {"NormPos", fourWords(normal.left(), normal.top(), normal.left() + normal.width(),
                                  normal.top() + normal.height())}};
}

void appendValueEntries(std::vector<ProfileEntry>& entries, const std::vector<StoredValue>& values,
                        char separator) {
    for (const StoredValue& value : values)
        entries.push_back(
            {value.name + "_Value", generalText(value.read(), kValuePrecision, separator)});
}

} // namespace

FormStorage::FormStorage(QWidget* window, std::string iniPath, std::vector<StoredValue> values,
                         std::function<char()> decimalSeparator,
                         std::function<void(const std::exception&)> reportError)
    : m_window(window), m_file(std::move(iniPath)), m_values(std::move(values)),
      m_decimalSeparator(std::move(decimalSeparator)), m_reportError(std::move(reportError)) {
    window->installEventFilter(this);
}

FormStorage::~FormStorage() {
    if (m_window) {
        m_window->removeEventFilter(this);
        if (!m_saved)
            save();
    }
}

bool FormStorage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        // Filters run before the window's own handlers: the restore comes
        // before its showEvent. A spontaneous show is a window coming back
        // from the taskbar, not a new showing.
        if (event->type() == QEvent::Show && !event->spontaneous())
            restore();
        else if (event->type() == QEvent::Close && event->isAccepted())
            save();
    }
    return QObject::eventFilter(watched, event);
}

void FormStorage::report(const std::exception& error) const {
    if (m_reportError)
        m_reportError(error);
}

void FormStorage::restore() {
    if (!m_window)
        return;
    m_saved = false;
    try {
        // Read once for all 17 keys.
        const ProfileFile::Contents stored = m_file.contents();
        const bool placed = restorePlacement(stored);
        m_restored = true;
        restoreValues(stored);
        if (!placed) {
            // The maximized position is the window system's to choose.
            WindowPlacement placement = windowPlacement(m_window);
            placement.showCmd = 0;
            placement.maxPosition = QPoint(0, 0);
            setWindowPlacement(m_window, placement);
        }
    } catch (const std::exception& error) {
        report(error);
    }
}

bool FormStorage::restorePlacement(const ProfileFile::Contents& stored) {
    WindowPlacement placement = windowPlacement(m_window);
    placement.showCmd = 0; // the state follows below
    placement.flags = profileInteger(stored.readString(kSection, "Flags", ""), placement.flags,
                                     HexPrefix::dollarOr0x);

    const std::string minMax = stored.readString(kSection, "MinMaxPos", "");
    if (!minMax.empty()) {
        const auto words = profileIntegerWords(minMax, {0, 0, 0, 0});
        placement.minPosition = QPoint(words[0], words[1]);
        placement.maxPosition = QPoint(words[2], words[3]);
    }
    const std::string normPos = stored.readString(kSection, "NormPos", "");
    const QRect current = placement.normalRect;
    std::array<int, 4> edges = {current.left(), current.top(), current.left() + current.width(),
                                current.top() + current.height()};
    if (!normPos.empty())
        edges = profileIntegerWords(normPos, edges);
    const bool placed = edges[2] > edges[0];
    if (placed) {
        placement.normalRect =
            QRect(QPoint(edges[0], edges[1]), QSize(edges[2] - edges[0], edges[3] - edges[1]));
        // The maximized position is the window system's to choose. Set here
        // with the rest, so the window is placed (and its frame asked for)
        // once.
        placement.maxPosition = QPoint(0, 0);
        setWindowPlacement(m_window, placement);
    }

    const int showCmd =
        profileInteger(stored.readString(kSection, "ShowCmd", ""), 0, HexPrefix::dollarOr0x);
    switch (stateOf(showCmd)) {
    case StoredState::maximized:
        setShowCmd(m_window, 3); // before the window is mapped, so it opens maximized
        break;
    case StoredState::minimized:
        // Shown normal first; it minimizes as soon as it is on the screen.
        setShowCmd(m_window, 1);
        QTimer::singleShot(0, m_window, [window = m_window] {
            if (window && window->isVisible())
                window->showMinimized();
        });
        break;
    case StoredState::normal:
        setShowCmd(m_window, 1);
        break;
    }
    return placed;
}

void FormStorage::restoreValues(const ProfileFile::Contents& stored) {
    const char separator = m_decimalSeparator();
    for (const StoredValue& value : m_values) {
        const std::string defaultText = generalText(value.read(), kValuePrecision, separator);
        const std::string text =
            trimmed(stored.readString(kSection, value.name + "_Value", defaultText));
        Extended number;
        try {
            number = textToNumber(text, separator);
        } catch (const ConvertError&) {
            continue; // a value that does not convert is ignored: the field keeps its number
        }
        value.write(number);
    }
}

void FormStorage::save() {
    if (!m_window || !m_restored)
        return;
    try {
        // All 17 keys in one replace of the file: one flush to disk instead
        // of one per key, and a failure leaves the file as it was.
        std::vector<ProfileEntry> entries = placementEntries(m_window);
        appendValueEntries(entries, m_values, m_decimalSeparator());
        m_file.writeStrings(kSection, entries);
        m_saved = true;
    } catch (const std::exception& error) {
        report(error);
    }
}

} // namespace tariff
