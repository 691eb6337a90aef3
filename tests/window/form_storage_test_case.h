#pragma once

// What every form storage test starts from: a plain window attached to a form
// storage as the main window attaches it, the files a save writes, and a
// fresh folder for each test.
#include "app/calculator/form_storage.h"
#include "tests/support/temp_folder.h"

#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QShowEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tariff {
namespace form_storage_test {

// The window's stored values, in the order the window hands them over.
inline constexpr std::array<const char*, 13> kNames = {
    "Ab",     "Curs",   "InDay",    "InNight",      "InPoint",  "InTotal", "InNightProc",
    "InFree", "OutDay", "OutNight", "OutNightProc", "OutPoint", "OutFree"};
enum Field {
    Ab,
    Curs,
    InDay,
    InNight,
    InPoint,
    InTotal,
    InNightProc,
    InFree,
    OutDay,
    OutNight,
    OutNightProc,
    OutPoint,
    OutFree
};

// The designed outer rectangle: 188, 162, 673 x 474.
inline const QRect kDesigned(QPoint(188, 162), QSize(673, 474));

// The window's outer rectangle as the native window reports it now.
inline QRect outer(const QWidget& window) {
    return window.windowHandle()->frameGeometry();
}

// Notes what the fields held when the window's own show handler ran.
class RecordingWindow : public QWidget {
public:
    std::function<void()> onShow;

protected:
    void showEvent(QShowEvent* event) override {
        if (onShow && !event->spontaneous())
            onShow();
        QWidget::showEvent(event);
    }
};

// A plain window with numbers standing in for the fields, attached to a
// form storage the way the main window attaches it.
struct Harness {
    explicit Harness(const std::string& iniPath, char decimalSeparator = ',')
        : separator(decimalSeparator) {
        std::vector<StoredValue> values;
        for (std::size_t i = 0; i < kNames.size(); ++i)
            values.push_back({kNames[i], [this, i] { return numbers[i]; },
                              [this, i](Extended v) { numbers[i] = v; }});
        storage = std::make_unique<FormStorage>(
            &window, kDesigned, iniPath, std::move(values), [this] { return separator; },
            [this](const std::exception& e) { errors.emplace_back(e.what()); });
    }
    ~Harness() { storage.reset(); } // saves while the numbers still exist

    bool show() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    RecordingWindow window;
    std::array<Extended, 13> numbers{};
    char separator;
    std::vector<std::string> errors;
    std::unique_ptr<FormStorage> storage;
};

// The client rectangle of a window when its native window is first exposed,
// after every filter installed later (the placement's) has seen the event.
class FirstExposure : public QObject {
public:
    explicit FirstExposure(QWidget* window) : m_window(window) {
        window->winId(); // the native window, to watch it from the start
        window->windowHandle()->installEventFilter(this);
    }
    std::optional<QRect> client;
    QMargins frame;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !client) {
            client = m_window->geometry();
            frame = static_cast<QWindow*>(watched)->frameMargins();
        }
        return false;
    }

private:
    QWidget* m_window;
};

// Counts the window's resizes once it has first been exposed on the screen.
class LateResizeCounter : public QObject {
public:
    explicit LateResizeCounter(QWidget& window) : m_window(window) {
        qApp->installEventFilter(this);
    }
    ~LateResizeCounter() override { qApp->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched == m_window.windowHandle() &&
            m_window.windowHandle()->isExposed())
            m_exposed = true;
        else if (event->type() == QEvent::Resize && watched == &m_window && m_exposed)
            ++m_count;
        return false;
    }

private:
    QWidget& m_window;
    bool m_exposed = false;
    int m_count = 0;
};

// A whole file as a save writes it, values given as text.
inline std::string savedFile(const std::string& placement,
                             const std::array<std::string, 13>& values) {
    std::string text = "[TForm1]\n" + placement;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        text += std::string(kNames[i]) + "_Value=" + values[i] + "\n";
    return text;
}

inline const char* const kDesignedPlacement = "Flags=0\nShowCmd=1\nMinMaxPos=0,0,0,0\n"
                                              "NormPos=188,162,861,636\n";
inline const std::array<const char*, 13> kExampleValues = {
    "15", "28,5", "0,05", "0,025", "60", "30", "10", "5", "0,1", "0,05", "10", "60", "5"};

// The example values as a save writes them where the separator is `separator`.
inline std::array<std::string, 13> exampleTexts(char separator) {
    std::array<std::string, 13> texts;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        texts[i] = kExampleValues[i];
        std::replace(texts[i].begin(), texts[i].end(), ',', separator);
    }
    return texts;
}

} // namespace form_storage_test

class FormStorageTestCase : public QObject {
    Q_OBJECT

protected slots:
    void initTestCase();
    void init() { m_folder = std::make_unique<test::TempFolder>(); }
    void cleanup() { m_folder.reset(); }

protected:
    // A fresh folder for every test; the file does not exist at first.
    std::string ini() const { return m_folder->file("tariff.INI"); }

    std::unique_ptr<test::TempFolder> m_folder;
};

} // namespace tariff
