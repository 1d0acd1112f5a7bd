// Starts a command and stamps each line it writes on standard output with the time since its
// start; reports its peak memory when it ends.
//
//   linewait COMMAND [ARGUMENT...]
//
// prints "<milliseconds> <line>" for every line of the command's output, then "rss <peak resident
// KiB>" once the command has ended, and exits 0; it exits 1 when the command cannot be started,
// fails, or runs longer than 120 s (it is then killed).

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Timeout = std::chrono::seconds(120);

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: linewait COMMAND [ARGUMENT...]\n");
        return 2;
    }
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        return 1;
    const Clock::time_point started = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        dup2(output[1], STDOUT_FILENO);
        execvp(argv[1], argv + 1);
        std::fprintf(stderr, "linewait: cannot start %s: %s\n", argv[1], std::strerror(errno));
        _exit(127);
    }
    close(output[1]);

    std::string pending;
    bool timedOut = false;
    for (;;) {
        pollfd readable{output[0], POLLIN, 0};
        if (poll(&readable, 1, 100) < 0 && errno != EINTR)
            break;
        if (Clock::now() - started > Timeout) {
            timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        if (!(readable.revents & (POLLIN | POLLHUP)))
            continue;
        char buffer[4096];
        const ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        const double stamp = millisecondsSince(started);
        pending.append(buffer, size_t(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            std::printf("%.1f %s\n", stamp, pending.substr(0, end).c_str());
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return 1;
    std::printf("rss %ld\n", usage.ru_maxrss);
    if (timedOut) {
        std::fprintf(stderr, "linewait: %s ran too long\n", argv[1]);
        return 1;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
