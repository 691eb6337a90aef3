#include "app/compare/call_log_loader.h"

#include "core/calc/error.h"
#include "core/call_log/call_log_texts.h"
#include "core/files/core_image.h"
#include "core/usage/input_kind.h"
#include "core/usage/sms_log.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <exception>
#include <optional>
#include <string>

namespace tariff {

namespace {

QStringList qtTexts(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}

} // namespace

struct CallLogLoader::Job {
    QStringList paths;
    const CallZone* zone = nullptr;
    std::uint64_t size = 0; // of all the files
    std::atomic<bool> stop = false;
    std::vector<std::vector<std::string>> freeNumberLists;
    // Set by the thread before it tells finish(), read after.
    std::shared_ptr<const LoadedLogs> logs;
    std::optional<std::string> error;
    // The file the error or the question is of.
    QString path;
    // A CSV whose columns are unknown: the reader's words and the headings.
    std::string reason;
    std::optional<std::vector<std::string>> headings;
    // A CSV whose date order is unknown: its first two-way date.
    std::optional<std::string> twoWayDate;
};

CallLogLoader::CallLogLoader(QObject* parent) : QObject(parent) {}

CallLogLoader::~CallLogLoader() {
    if (m_job)
        m_job->stop = true;
    join();
}

void CallLogLoader::join() {
    if (m_thread.joinable())
        m_thread.join();
}

void CallLogLoader::start(const QStringList& paths, const CallZone& zone, const CsvAnswers& answers,
                          std::vector<std::vector<std::string>> freeNumberLists) {
    if (m_job)
        m_job->stop = true;
    join();
    auto job = std::make_shared<Job>();
    job->paths = paths;
    job->zone = &zone;
    job->freeNumberLists = std::move(freeNumberLists);
    for (const QString& path : paths)
        job->size += static_cast<std::uint64_t>(std::max<qint64>(QFileInfo(path).size(), 0));
    m_job = job;
    // The logs' numbers and names are in memory from now on.
    forbidCoreImage();
    m_thread = std::thread([this, job, answers] {
        int told = -1;
        // Told only when the bar moves, at most a thousand times a read.
        const auto tell = [this, &job, &told](std::uint64_t read) {
            const int permille =
                job->size == 0
                    ? 0
                    : static_cast<int>(std::min<std::uint64_t>(read, job->size) * 1000 / job->size);
            if (permille != told) {
                told = permille;
                QMetaObject::invokeMethod(
                    this,
                    [this, job, permille] {
                        if (job == m_job)
                            emit progressed(permille);
                    },
                    Qt::QueuedConnection);
            }
            return !job->stop;
        };
        try {
            readFiles(*job, answers, tell);
        } catch (const CallLogStopped&) {
        } catch (const CsvHeadingsError& error) {
            job->error = error.message() + ": " + job->path.toStdString();
            job->reason = error.message();
            job->headings = error.headings();
        } catch (const CsvDateOrderError& error) {
            job->error = error.message() + ": " + job->path.toStdString();
            job->twoWayDate = error.date();
        } catch (const Error& error) {
            job->error = error.message() + ": " + job->path.toStdString();
        } catch (const std::exception& error) { // no memory for a huge log
            job->error = std::string(error.what()) + ": " + job->path.toStdString();
        }
        QMetaObject::invokeMethod(
            this, [this, job] { finish(job); }, Qt::QueuedConnection);
    });
}

// Each file told by its content and read; throws as the readers do, with
// job.path the file thrown about.
void CallLogLoader::readFiles(Job& job, const CsvAnswers& answers,
                              const std::function<bool(std::uint64_t)>& progress) {
    ReadLogs read;
    read.freeNumberLists = job.freeNumberLists;
    auto classes = std::make_shared<NumberClasses>(job.freeNumberLists);
    std::uint64_t before = 0;
    for (const QString& path : job.paths) {
        job.path = path;
        const std::string file = QFile::encodeName(path).toStdString();
        const InputKind kind = inputKindOfFile(file);
        if (kind == InputKind::Bill)
            throw Error(std::string(call_log_text::kBill));
        if (kind == InputKind::SmsBackup) {
            if (!progress(before))
                throw CallLogStopped();
            read.smsBackups.push_back(readSmsBackupFile(file));
            read.smsBackupPaths.push_back(file);
        } else {
            CallLogOptions options;
            options.zone = job.zone;
            if (answers.path == path) {
                options.columns = answers.columns;
                options.dateOrder = answers.dateOrder;
            }
            if (!classes->empty())
                options.numberClasses = classes.get();
            options.progress = [&](std::uint64_t bytes) { return progress(before + bytes); };
            read.callLogs.push_back(readCallLog(file, options));
            read.callLogPaths.push_back(file);
        }
        before += static_cast<std::uint64_t>(std::max<qint64>(QFileInfo(path).size(), 0));
    }
    // As the command line: SMS come with the calls of a call log.
    if (read.callLogs.empty() && !job.paths.isEmpty()) {
        job.path = job.paths.front();
        throw Error(std::string(call_log_text::kSmsBackup) +
                    "; откройте её вместе с журналом звонков");
    }
    if (!classes->empty())
        read.numberClasses = std::move(classes);
    job.logs = std::make_shared<const LoadedLogs>(mergedLogs(std::move(read)));
}

QStringList CallLogLoader::paths() const {
    return m_job ? m_job->paths : QStringList();
}

void CallLogLoader::cancel() {
    if (!m_job)
        return;
    m_job->stop = true;
    m_job.reset();
    emit stopped();
}

void CallLogLoader::finish(const std::shared_ptr<Job>& job) {
    // A stopped or replaced read's thread is joined by the next start.
    if (job != m_job)
        return;
    join();
    m_job.reset();
    if (job->stop)
        emit stopped();
    else if (job->error && job->headings && !job->headings->empty())
        emit columnsUnknown(job->path, QString::fromStdString(job->reason),
                            qtTexts(*job->headings));
    else if (job->error && job->twoWayDate)
        emit dateOrderUnknown(job->path, QString::fromStdString(*job->twoWayDate));
    else if (job->error)
        emit failed(QString::fromStdString(*job->error));
    else if (job->logs)
        emit loaded(job->logs, job->zone);
}

} // namespace tariff
