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

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter, QString* selectedFilter,
                                    QFileDialog::Options options) {
    return ask({Kind::save, caption, start, filter}, [&] {
        return QFileDialog::getSaveFileName(parent, caption, start, filter, selectedFilter,
                                            options);
    });
}

QString FileDialog::ask(const Request& request, const std::function<QString()>& showDialog) {
    if (m_nextAnswers.empty())
        return showDialog();
    const QString answer = m_nextAnswers.front();
    m_nextAnswers.pop_front();
    m_answered.push_back(request);
    return answer;
}

void FileDialog::setNextFileName(const QString& fileName) {
    m_nextAnswers.push_back(fileName);
}

void FileDialog::reset() {
    m_nextAnswers.clear();
    m_answered.clear();
}

} // namespace tariff
