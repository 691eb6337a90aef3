#pragma once

#include "core/call_log/call_log.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/usage/call_zone.h" // the signals' zone, complete for Qt's meta types

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tariff {

// What the user told of a CSV log: the names of its columns ("" to find
// them by their headings) and the order of its dates (nothing: the order the
// file shows), as CallLogOptions takes them.
struct CsvAnswers {
    std::string columns;
    std::optional<DateOrder> dateOrder;
};

// Reads a call log on a thread of its own, so that the window answers while
// a big log is read; what comes of it is told on the window's thread. One
// read at a time: a new one stops the one still going, whose result is
// dropped.
class CallLogLoader : public QObject {
    Q_OBJECT

public:
    explicit CallLogLoader(QObject* parent = nullptr);
    // Stops a read still going and waits for its thread.
    ~CallLogLoader() override;

    void start(const QString& path, const CallZone& zone, const CsvAnswers& answers = {});
    // The read stops at its next block and tells nothing but stopped().
    void cancel();
    bool reading() const { return m_job != nullptr; }
    // The file being read, "" when none.
    QString path() const;

signals:
    // Thousandths of the file read.
    void progressed(int permille);
    void loaded(const QString& path, std::shared_ptr<const CallLog> log, const CallZone* zone);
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
    void finish(const std::shared_ptr<Job>& job);
    void join();

    std::shared_ptr<Job> m_job; // the read going on, null when none
    std::thread m_thread;
};

} // namespace tariff
