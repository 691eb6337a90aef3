#include "gui/file_dialog.h"

namespace tariff {

FileDialog& FileDialog::instance() {
    static FileDialog dialog;
    return dialog;
}

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter, QString* selectedFilter,
                                    QFileDialog::Options options) {
    return ask({Kind::open, caption, start, filter}, [&] {
        return QFileDialog::getOpenFileName(parent, caption, start, filter, selectedFilter,
                                            options);
    });
}

QStringList FileDialog::getOpenFileNames(QWidget* parent, const QString& caption,
                                         const QString& start, const QString& filter,
                                         QString* selectedFilter, QFileDialog::Options options) {
    if (std::optional<QStringList> answer = nextAnswer({Kind::open, caption, start, filter})) {
        answer->removeAll(QString());
        return *answer;
    }
    return QFileDialog::getOpenFileNames(parent, caption, start, filter, selectedFilter, options);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter, QString* selectedFilter,
                                    QFileDialog::Options options) {
    return ask({Kind::save, caption, start, filter}, [&] {
        return QFileDialog::getSaveFileName(parent, caption, start, filter, selectedFilter,
                                            options);
    });
}

QString FileDialog::ask(const Request& request, const std::function<QString()>& showDialog) {
    const std::optional<QStringList> answer = nextAnswer(request);
    if (!answer)
        return showDialog();
    return answer->isEmpty() ? QString() : answer->front();
}

std::optional<QStringList> FileDialog::nextAnswer(const Request& request) {
    if (m_nextAnswers.empty())
        return std::nullopt;
    QStringList answer = m_nextAnswers.front();
    m_nextAnswers.pop_front();
    m_answered.push_back(request);
    return answer;
}

void FileDialog::setNextFileName(const QString& fileName) {
    m_nextAnswers.push_back(QStringList{fileName});
}

void FileDialog::setNextFileNames(const QStringList& fileNames) {
    m_nextAnswers.push_back(fileNames);
}

void FileDialog::reset() {
    m_nextAnswers.clear();
    m_answered.clear();
}

} // namespace tariff
