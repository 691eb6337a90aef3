#include "tests/report_cli/run_report.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace tariff::test {

namespace {

// Runs the command line `args` (args[0] a path) as runReport describes.
ReportRun run(const TempFolder& folder, std::vector<std::string> args,
              const std::vector<std::string>& environment) {
    const std::string outFile = folder.file(".run.out");
    const std::string errFile = folder.file(".run.err");
    std::vector<std::string> env = environment;
    env.push_back("XDG_CONFIG_HOME=" + folder.file("config"));
    env.push_back("HOME=" + folder.path().string());

    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (std::string& s : strings)
            result.push_back(s.data());
        result.push_back(nullptr);
        return result;
    };
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, folder.path().c_str());
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + args[0]);

    int wstatus = 0;
    while (::waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
    }
    ReportRun result;
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = readBytes(outFile);
    result.err = readBytes(errFile);
    return result;
}

} // namespace

ReportRun runReport(const TempFolder& folder, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment) {
    std::vector<std::string> args{TARIFF_REPORT_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return run(folder, args, environment);
}

ReportRun runReportMeasured(const TempFolder& folder, const std::vector<std::string>& arguments) {
    const std::string peakFile = folder.file(".run.peak");
    std::vector<std::string> args{PEAK_MEMORY_BINARY, peakFile, TARIFF_REPORT_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    ReportRun result = run(folder, args, {"LC_ALL=C"});
    result.peakKilobytes = std::stol(readBytes(peakFile));
    return result;
}

// The shell sets the limit and becomes the program.
ReportRun runReportInMemory(long kilobytes, const TempFolder& folder,
                            const std::vector<std::string>& arguments) {
    std::vector<std::string> args{
        "/bin/sh", "-c", "ulimit -v " + std::to_string(kilobytes) + R"( && exec "$0" "$@")",
        TARIFF_REPORT_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return run(folder, args, {"LC_ALL=C"});
}

} // namespace tariff::test
