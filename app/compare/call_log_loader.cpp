#include "app/compare/call_log_loader.h"

#include "core/calc/error.h"
#include "core/files/core_image.h"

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
    QString path;
    const CallZone* zone = nullptr;
    std::uint64_t size = 0;
    std::atomic<bool> stop = false;
    // Set by the thread before it tells finish(), read after.
    std::shared_ptr<const CallLog> log;
    std::optional<std::string> error;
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

void CallLogLoader::start(const QString& path, const CallZone& zone, const CsvAnswers& answers) {
    if (m_job)
        m_job->stop = true;
    join();
    auto job = std::make_shared<Job>();
    job->path = path;
    job->zone = &zone;
    job->size = static_cast<std::uint64_t>(std::max<qint64>(QFileInfo(path).size(), 0));
    m_job = job;
    // The log's numbers and names are in memory from now on.
    forbidCoreImage();
    m_thread = std::thread([this, job, answers] {
        CallLogOptions options;
        options.zone = job->zone;
        options.columns = answers.columns;
        options.dateOrder = answers.dateOrder;
        int told = -1;
        options.progress = [this, &job, &told](std::uint64_t read) {
            // Told only when the bar moves, at most a thousand times a file.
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
            job->log = std::make_shared<const CallLog>(
                readCallLog(QFile::encodeName(job->path).toStdString(), options));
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

QString CallLogLoader::path() const {
    return m_job ? m_job->path : QString();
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
    else if (job->log)
        emit loaded(job->path, job->log, job->zone);
}

} // namespace tariff
