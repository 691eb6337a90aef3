// Saving the report into a pipe whose reader goes away: the write fails with
// the file error of a broken pipe, shown like any other, and the program goes
// on instead of being ended by SIGPIPE.

#include "app/calculator/main_window.h"
#include "gui/file_dialog.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace tariff {

namespace {

// Whether a descriptor of this process other than own has the file open.
bool openedElsewhere(const std::filesystem::path& file, int own) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        if (name == std::to_string(own))
            continue;
        if (std::filesystem::read_symlink(entry.path(), error) == file)
            return true;
    }
    return false;
}

} // namespace

class BrokenPipeTest : public FormTestCase {
    Q_OBJECT

private slots:
    // The pipe is full, so the window's write waits; the reader then goes
    // away, which breaks the pipe under the waiting write.
    void readerGoneShowsTheBrokenPipeError() {
        const test::TempFolder folder;
        const std::filesystem::path fifo = folder.path() / "report.txt";
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
        const int reader = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
        const char block[4096] = {};
        while (::write(reader, block, sizeof block) > 0) {
        }

        std::atomic<bool> closed = false;
        std::thread readerGoesAway([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!openedElsewhere(fifo, reader) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ::close(reader);
            closed = true;
        });

        FileDialog::instance().setNextFileName(QString::fromStdString(fifo.string()));
        const ModalLog log = whileModal([&] { driver().click("Button2"); });
        readerGoesAway.join();
        QVERIFY(closed);
        QCOMPARE(log.texts, QStringList{QStringLiteral("I/O error 109.")});
        QVERIFY(driver().form().isVisible());
    }
};

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::BrokenPipeTest; });
}

#include "broken_pipe_test.moc"
