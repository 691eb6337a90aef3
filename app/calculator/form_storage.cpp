#include "app/calculator/form_storage.h"

#include "core/calc/field_value.h"
#include "core/settings/profile_integer.h"
#include "core/settings/stored_keys.h"
#include "core/settings/stored_value.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace tariff {

namespace {

// Wide enough for the sum of two stored ints.
std::string fourWords(long long a, long long b, long long c, long long d) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%lld,%lld,%lld,%lld", a, b, c, d);
    return buffer;
}

// ShowCmd as stored: 1 normal, 2 minimized, 3 maximized; read, 6 is
// minimized too, and anything else normal.
ShowState storedShowState(int showCmd) {
    switch (showCmd) {
    case 2:
    case 6:
        return ShowState::minimized;
    case 3:
        return ShowState::maximized;
    default:
        return ShowState::normal;
    }
}

int storedShowCmd(ShowState state) {
    switch (state) {
    case ShowState::hidden:
        return 0;
    case ShowState::normal:
        return 1;
    case ShowState::minimized:
        return 2;
    case ShowState::maximized:
        return 3;
    }
    return 1;
}

// The placement keys of a save, in the order of the file.
std::vector<ProfileEntry> placementEntries(const PlacementRecord& placement) {
    const QRect& normal = placement.normalRect;
    return {{"Flags", std::to_string(placement.flags)},
            {"ShowCmd", std::to_string(storedShowCmd(placement.showState))},
            {"MinMaxPos", fourWords(placement.minPosition.x(), placement.minPosition.y(),
                                    placement.maxPosition.x(), placement.maxPosition.y())},
            {"NormPos", fourWords(normal.left(), normal.top(),
                                  static_cast<long long>(normal.left()) + normal.width(),
                                  static_cast<long long>(normal.top()) + normal.height())}};
}

void appendValueEntries(std::vector<ProfileEntry>& entries, const std::vector<StoredValue>& values,
                        char separator) {
    for (const StoredValue& value : values)
        entries.push_back({valueKey(value.name), storedValueText(value.read(), separator)});
}

} // namespace

FormStorage::FormStorage(QWidget* window, const QRect& designedOuterRect, std::string iniPath,
                         std::vector<StoredValue> values, std::function<char()> decimalSeparator,
                         std::function<void(const std::exception&)> reportError)
    : m_window(window), m_placement(window), m_file(std::move(iniPath)),
      m_values(std::move(values)), m_decimalSeparator(std::move(decimalSeparator)),
      m_reportError(std::move(reportError)) {
    m_placement.placeOuter(designedOuterRect);
    window->installEventFilter(this);
#if QT_CONFIG(sessionmanager)
    // At log-off the session manager asks first; the window may never see a
    // close.
    connect(
        qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { save(); },
        Qt::DirectConnection);
#endif
}

FormStorage::~FormStorage() {
    if (m_window) {
        m_window->removeEventFilter(this);
        if (QWindow* handle = m_window->windowHandle())
            handle->removeEventFilter(this);
        if (!m_saved)
            save();
    }
}

bool FormStorage::eventFilter(QObject* watched, QEvent* event) {
    if (!m_window)
        return false;
    if (watched == m_window) {
        // Filters run before the window's own handlers: the restore comes
        // before its showEvent. A spontaneous show is a window coming back
        // from the taskbar, not a new showing.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            restore();
            if (QWindow* handle = m_window->windowHandle())
                handle->installEventFilter(this); // for its Expose; once however often shown
        } else if (event->type() == QEvent::Close && event->isAccepted()) {
            save();
        }
        m_placement.handleEvent(watched, event);
    } else if (watched == m_window->windowHandle()) {
        m_placement.handleEvent(watched, event);
    }
    return false;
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
            PlacementRecord placement = m_placement.record();
            placement.showState = ShowState::hidden;
            placement.maxPosition = QPoint(0, 0);
            m_placement.setRecord(placement);
        }
    } catch (const std::exception& error) {
        report(error);
    }
}

bool FormStorage::restorePlacement(const ProfileFile::Contents& stored) {
    PlacementRecord placement = m_placement.record();
    placement.showState = ShowState::hidden; // the state follows below
    placement.flags = profileInteger(stored.readString(kSettingsSection, "Flags", ""),
                                     placement.flags, HexPrefix::dollarOr0x);

    const std::string minMax = stored.readString(kSettingsSection, "MinMaxPos", "");
    if (!minMax.empty()) {
        const auto words = profileIntegerWords(minMax, {0, 0, 0, 0});
        placement.minPosition = QPoint(words[0], words[1]);
        placement.maxPosition = QPoint(words[2], words[3]);
    }
    const std::string normPos = stored.readString(kSettingsSection, "NormPos", "");
    const QRect current = placement.normalRect;
    std::array<int, 4> words = {current.left(), current.top(), current.left() + current.width(),
                                current.top() + current.height()};
    if (!normPos.empty())
        words = profileIntegerWords(normPos, words);
    // Any four ints: the differences and the centre need more bits.
    const std::int64_t left = words[0], top = words[1], right = words[2], bottom = words[3];
    const bool placed = right > left;
    if (placed) {
        placement.normalRect = keptOnScreen(m_window, left, top, right, bottom);
        // The maximized position is the window system's to choose. Set here
        // with the rest, so the window is placed (and its frame asked for)
        // once.
        placement.maxPosition = QPoint(0, 0);
        m_placement.setRecord(placement);
    }

    const int showCmd = profileInteger(stored.readString(kSettingsSection, "ShowCmd", ""), 0,
                                       HexPrefix::dollarOr0x);
    switch (storedShowState(showCmd)) {
    case ShowState::maximized:
        m_placement.setShowState(ShowState::maximized); // before mapping: it opens maximized
        break;
    case ShowState::minimized:
        // Shown normal first; it minimizes as soon as it is on the screen.
        m_placement.setShowState(ShowState::normal);
        QTimer::singleShot(0, m_window, [window = m_window] {
            if (window && window->isVisible())
                window->showMinimized();
        });
        break;
    case ShowState::normal:
    case ShowState::hidden:
        m_placement.setShowState(ShowState::normal);
        break;
    }
    return placed;
}

void FormStorage::restoreValues(const ProfileFile::Contents& stored) {
    const char separator = m_decimalSeparator();
    for (const StoredValue& value : m_values) {
        const std::string defaultText = storedValueText(value.read(), separator);
        // A file saved under a locale with the other separator keeps the
        // user's tariff instead of turning it into zeros at the next save.
        const std::optional<StoredNumber> number = storedNumberEitherSeparator(
            stored.readString(kSettingsSection, valueKey(value.name), defaultText), separator);
        if (number)
            value.write(number->number);
        // A value that does not convert is ignored: the field keeps its number.
    }
}

void FormStorage::save() {
    if (!m_window || !m_restored)
        return;
    try {
        // All 17 keys in one replace of the file: one flush to disk instead
        // of one per key, and a failure leaves the file as it was.
        std::vector<ProfileEntry> entries = placementEntries(m_placement.record());
        appendValueEntries(entries, m_values, m_decimalSeparator());
        m_file.writeStrings(kSettingsSection, entries);
        m_saved = true;
    } catch (const std::exception& error) {
        report(error);
    }
}

} // namespace tariff
