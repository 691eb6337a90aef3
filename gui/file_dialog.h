#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace tariff {

// How the windows ask for file names: through here, so that a test can give
// the answers beforehand and no dialog is shown. Without an answer set, the
// real dialog comes, with the options the caller passes.
class FileDialog {
public:
    enum class Kind { open, save };

    // What a window asked for.
    struct Request {
        Kind kind;
        QString caption;
        QString start; // the folder, or the whole name, the dialog starts at
        QString filter;
    };

    static FileDialog& instance();

    // As QFileDialog's functions of the same names; "" when cancelled.
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& start,
                            const QString& filter, QString* selectedFilter,
                            QFileDialog::Options options);
    // Several files at once; none when cancelled.
    QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& start,
                                 const QString& filter, QString* selectedFilter,
                                 QFileDialog::Options options);
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& start,
                            const QString& filter, QString* selectedFilter,
                            QFileDialog::Options options);
    // For a dialog of a window's own: showDialog shows it and returns the
    // chosen name, "" when cancelled; it is not called when a test has set
    // the answer.
    QString ask(const Request& request, const std::function<QString()>& showDialog);

    // For tests: the next request is answered with fileName ("" is a
    // cancelled dialog), one answer a request, in the order they were set.
    void setNextFileName(const QString& fileName);
    // The same with several names, for a dialog that takes several.
    void setNextFileNames(const QStringList& fileNames);
    void setNextCancelled() { setNextFileName(QString()); }
    bool hasNextAnswer() const { return !m_nextAnswers.empty(); }
    // The requests answered that way, oldest first.
    const std::vector<Request>& answered() const { return m_answered; }
    // Forgets the answers set and the requests answered.
    void reset();

private:
    FileDialog() = default;
    // The answer to a request, when a test set one.
    std::optional<QStringList> nextAnswer(const Request& request);

    std::deque<QStringList> m_nextAnswers;
    std::vector<Request> m_answered;
};

} // namespace tariff
