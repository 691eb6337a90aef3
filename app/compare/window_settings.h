#pragma once

#include "app/compare/currency.h"
#include "core/chart/minutes_range.h"
#include "core/compare/typed_profile.h"

#include <QRect>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <optional>

namespace tariff {

// This program's own settings file, tariff-compare.INI beside the
// calculator's: the window's placement, the recent files, the chart's
// currency, range and usage profile, the call log's zone, last path and which of its panel
// and the chart is in view, and where each recovery copy came from. The calculator's file is
// only ever read, elsewhere.
class WindowSettings {
public:
    // The folder the calculator keeps its settings in, made when missing.
    static QString folder();
    // The calculator's settings file, the source of "Из калькулятора".
    static QString calculatorFile();
    // This file.
    static QString ownFile();
    // The user's documents folder (XDG_DOCUMENTS_DIR), or their home folder
    // while it does not exist.
    static QString documentsFolder();
    // Where recovery copies are kept: "tariff" in the XDG data folder
    // (~/.local/share/tariff), not made here.
    static QString recoveryFolder();

    WindowSettings();

    // The window's normal outer rectangle (frame included), as last closed.
    std::optional<QRect> normalRect() const;
    bool maximized() const;
    void setPlacement(const QRect& normalRect, bool maximized);

    // The recent files as the menu offers them (core/document/recent_files).
    QStringList recentFiles() const;
    // Puts the file first, once.
    void addRecentFile(const QString& path);
    void removeRecentFile(const QString& path);

    // The file a recovery copy (named by its file name) was the comparison
    // of, empty for a new one, and whether that file may only be saved
    // under another name.
    struct RecoverySource {
        QString file;
        bool saveAsOnly = false;
    };
    RecoverySource recoverySource(const QString& copyName) const;
    void setRecoverySource(const QString& copyName, const RecoverySource& source);
    void removeRecoverySource(const QString& copyName);

    Currency currency() const;
    void setCurrency(Currency currency);
    // The chart's range as stored, brought to one the boxes hold; an end
    // that is missing or not a number is the default's.
    MinutesRange minutesRange() const;
    void setMinutesRange(MinutesRange range);
    // The usage profile above the chart as typed, zero when none is stored.
    TypedProfile usageProfile() const;
    void setUsageProfile(const TypedProfile& profile);

    // The zone a call log's calls are placed in, a tz database name; empty:
    // the system's.
    QString callZone() const;
    void setCallZone(const QString& zone);
    // Whether the panel «Мои звонки» rather than the chart is in view when
    // the two are one at a time (a narrow window), as the user last chose;
    // the panel until they choose the chart.
    bool callsPanelShown() const;
    void setCallsPanelShown(bool shown);
    // The editor's groups folded away (their keys, editorGroupKey), as the
    // user left them; none at first.
    QStringList foldedEditorGroups() const;
    void setFoldedEditorGroups(const QStringList& keys);
    // The last call log opened, where the next open dialog starts. Only its
    // path: nothing a log holds is ever kept.
    QString lastCallLog() const;
    void setLastCallLog(const QString& path);
    // The day billing months start on for the comparisons by months (as
    // --billing-day); nothing, also for a value that is no day from 1 to 28:
    // the tariffs' own.
    std::optional<unsigned> billingDay() const;
    void setBillingDay(std::optional<unsigned> day);

    // Writes what changed. Throws Error "Unable to write to
    // tariff-compare.INI" when the file could not be written, the text the
    // calculator gives for its own; the changes are then tried again by the
    // next write.
    void sync();

private:
    QSettings m_settings;
};

} // namespace tariff
