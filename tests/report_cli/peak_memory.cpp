// peak_memory FILE PROGRAM [ARGUMENT...]: runs the program, writes its peak
// resident memory in kilobytes to FILE and ends as the program ended.
//
// The figure must be the program's own. A process started straight from a
// large one is charged that one's peak too: posix_spawn runs the child in
// the parent's memory until its exec, and the kernel keeps the larger peak
// across the exec. This small process starts the program by fork, from its
// own few pages.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const pid_t child = ::fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        ::execv(argv[2], argv + 2);
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    while (::wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            return 2;
    }
    std::FILE* file = std::fopen(argv[1], "w");
    if (file == nullptr || std::fprintf(file, "%ld\n", usage.ru_maxrss) < 0 ||
        std::fclose(file) != 0)
        return 2;
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
