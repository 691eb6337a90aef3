#include "tests/report_cli/run_report.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tariff::test {

namespace {

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void becomeReport(const char* folder, const char* outFile, const char* errFile,
                               const ReportSetup& setup, char* const* argv, char* const* envp) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = setup.standardOutput >= 0 ? setup.standardOutput
                                              : ::open(outFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, STDIN_FILENO) < 0 ||
        ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0 || ::chdir(folder) != 0)
        ::_exit(127);
    // A shell starts a program with the default actions, whatever ours are.
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit fileSize{setup.fileSizeLimit, setup.fileSizeLimit};
    const rlimit addressSpace{setup.addressSpaceLimit, setup.addressSpaceLimit};
    const rlimit coreSize{setup.coreSizeLimit, setup.coreSizeLimit};
    if ((setup.fileSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) ||
        (setup.addressSpaceLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_AS, &addressSpace) != 0) ||
        (setup.coreSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_CORE, &coreSize) != 0))
        ::_exit(127);
    ::execve(argv[0], argv, envp);
    ::_exit(127);
}

} // namespace

ReportProcess::ReportProcess(const TempFolder& folder, const std::vector<std::string>& arguments,
                             const ReportSetup& setup)
    : m_outFile(folder.file(".run.out")), m_errFile(folder.file(".run.err")) {
    std::vector<std::string> args = setup.launcher;
    args.push_back(TARIFF_REPORT_BINARY);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = setup.environment;
    env.push_back("XDG_CONFIG_HOME=" + folder.file("config"));
    env.push_back("HOME=" + folder.path().string());
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    const std::string where = folder.path().string();

    m_pid = ::fork();
    if (m_pid < 0)
        throw std::runtime_error("cannot start " + args[0]);
    if (m_pid == 0)
        becomeReport(where.c_str(), m_outFile.c_str(), m_errFile.c_str(), setup, argv.data(),
                     envp.data());
}

ReportProcess::~ReportProcess() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

ReportRun ReportProcess::wait() {
    int wstatus = 0;
    while (::waitpid(m_pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    ReportRun run;
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    std::error_code error;
    if (std::filesystem::exists(m_outFile, error))
        run.out = readBytes(m_outFile);
    run.err = readBytes(m_errFile);
    std::filesystem::remove(m_outFile, error);
    std::filesystem::remove(m_errFile, error);
    return run;
}

ReportRun runReport(const TempFolder& folder, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment) {
    ReportSetup setup;
    setup.environment = environment;
    return runReport(folder, arguments, setup);
}

ReportRun runReport(const TempFolder& folder, const std::vector<std::string>& arguments,
                    const ReportSetup& setup) {
    return ReportProcess(folder, arguments, setup).wait();
}

ReportRun runReportMeasured(const TempFolder& folder, const std::vector<std::string>& arguments) {
    const std::string peakFile = folder.file(".run.peak");
    ReportSetup setup;
    setup.launcher = {PEAK_MEMORY_BINARY, peakFile};
    ReportRun result = runReport(folder, arguments, setup);
    result.peakKilobytes = std::stol(readBytes(peakFile));
    return result;
}

ReportRun runReportInMemory(long kilobytes, const TempFolder& folder,
                            const std::vector<std::string>& arguments) {
    ReportSetup setup;
    setup.addressSpaceLimit = static_cast<rlim_t>(kilobytes) * 1024;
    return runReport(folder, arguments, setup);
}

} // namespace tariff::test
