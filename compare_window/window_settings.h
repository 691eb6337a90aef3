#pragma once

#include "compare_window/currency.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace tariff {

// This program's own settings file, tariff-compare.INI beside the
// calculator's: the window's placement, the recent files and the chart's
// currency and range. The calculator's file is only ever read, elsewhere.
class WindowSettings {
public:
    static constexpr int kMaxRecentFiles = 8;
    static constexpr const char* kFileName = "tariff-compare.INI";

    // The folder the calculator keeps its settings in, made when missing.
    static QString folder();
    // The calculator's settings file, the source of "Из калькулятора".
    static QString calculatorFile();

    WindowSettings();

    QByteArray geometry() const;
    void setGeometry(const QByteArray& geometry);

    QStringList recentFiles() const;
    // Puts the file first, once.
    void addRecentFile(const QString& path);

    Currency currency() const;
    void setCurrency(Currency currency);
    int minutesFrom() const;
    int minutesTo() const;
    void setMinutesRange(int from, int to);

    void sync() { m_settings.sync(); }

private:
    QSettings m_settings;
};

} // namespace tariff
