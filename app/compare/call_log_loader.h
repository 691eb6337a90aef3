#pragma once

#include "core/call_log/call_log.h"
#include "core/document/loaded_logs.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/usage/call_zone.h" // the signals' zone, complete for Qt's meta types

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tariff {

// What the user told of a CSV log (the one at path, "" for none): the names
// of its columns ("" to find them by their headings) and the order of its
// dates (nothing: the order the file shows), as CallLogOptions takes them.
struct CsvAnswers {
    QString path;
    std::string columns;
    std::optional<DateOrder> dateOrder;
};

// Reads call logs and SMS backups, each told by its content, on a thread of
// their own, so that the window answers while a big log is read; what comes
// of them is told on the window's thread, merged as the command line merges
// them. A bill is refused with the reader's message. One read at a time: a
// new one stops the one still going, whose result is dropped.
class CallLogLoader : public QObject {
    Q_OBJECT

public:
    explicit CallLogLoader(QObject* parent = nullptr);
    // Stops a read still going and waits for its thread.
    ~CallLogLoader() override;

    // The calls' numbers are classified for freeNumberLists (the tariffs').
    void start(const QStringList& paths, const CallZone& zone, const CsvAnswers& answers = {},
               std::vector<std::vector<std::string>> freeNumberLists = {});
    void start(const QString& path, const CallZone& zone, const CsvAnswers& answers = {}) {
        start(QStringList{path}, zone, answers);
    }
    // The read stops at its next block and tells nothing but stopped().
    void cancel();
    bool reading() const { return m_job != nullptr; }
    // The files being read, none when none.
    QStringList paths() const;

signals:
    // Thousandths of the files read.
    void progressed(int permille);
    void loaded(std::shared_ptr<const LoadedLogs> logs, const CallZone* zone);
    // The reader's message with the file's name («строка 3: это не журнал
    // звонков: /home/…/calls.xml»).
    void failed(const QString& message);
    // A CSV log whose columns could not be placed by their headings, with
    // a line that reads as the file's headings: the reader's message (without
    // the file's name) and those headings, for the user to name the columns.
    void columnsUnknown(const QString& path, const QString& message, const QStringList& headings);
    // A CSV log whose dates read two ways and never show which: the text of
    // the first such date alone, for the user to give the order.
    void dateOrderUnknown(const QString& path, const QString& date);
    void stopped();

private:
    struct Job;
    static void readFiles(Job& job, const CsvAnswers& answers,
                          const std::function<bool(std::uint64_t)>& progress);
    void finish(const std::shared_ptr<Job>& job);
    void join();

    std::shared_ptr<Job> m_job; // the read going on, null when none
    std::thread m_thread;
};

} // namespace tariff
