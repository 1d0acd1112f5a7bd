#include "desktop/childreaper.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Starts `work` in a thread of its own that takes no signal: they stay with the threads that
// handle them.
template <class Work> void startQuietThread(Work work) {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    std::thread(std::move(work)).detach();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

class Reaper {
public:
    // Made once and never destroyed: its thread runs until the process ends.
    static Reaper& get() {
        static Reaper* const reaper = new Reaper;
        return *reaper;
    }

    void add(pid_t child, int pidfd) {
        const std::lock_guard lock(m_mutex);
        m_children.push_back({child, pidfd});
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
    }

private:
    struct Child {
        pid_t pid;
        int pidfd;
    };

    Reaper() : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        startQuietThread([this] { run(); });
    }

    // Waits until one of the children has ended or a child is added, reaps the ended ones, and
    // waits again.
    [[noreturn]] void run() {
        std::vector<pollfd> waited;
        while (true) {
            waited.assign(1, {m_wake, POLLIN, 0});
            {
                const std::lock_guard lock(m_mutex);
                for (const Child& child : m_children)
                    waited.push_back({child.pidfd, POLLIN, 0});
            }
            if (::poll(waited.data(), waited.size(), -1) < 0)
                continue;
            std::uint64_t added = 0;
            [[maybe_unused]] const ssize_t read = ::read(m_wake, &added, sizeof added);
            const std::lock_guard lock(m_mutex);
            std::erase_if(m_children, [&](const Child& child) {
                const bool ended = std::any_of(waited.begin() + 1, waited.end(), [&](const pollfd& entry) {
                    return entry.fd == child.pidfd && entry.revents != 0;
                });
                // Nothing else waits for this child, so it is reaped here at once; -1 when the
                // system reaped it already (SIGCHLD ignored).
                if (!ended || ::waitpid(child.pid, nullptr, WNOHANG) == 0)
                    return false;
                ::close(child.pidfd);
                return true;
            });
        }
    }

    std::mutex m_mutex;
    std::vector<Child> m_children;
    const int m_wake;
};

} // namespace

void reapWhenEnded(pid_t child) {
    // Called through syscall(): glibc 2.36's <sys/pidfd.h> cannot be included from C++.
    const int pidfd = int(::syscall(SYS_pidfd_open, child, 0));
    if (pidfd >= 0) {
        Reaper::get().add(child, pidfd);
        return;
    }
    // Without a pidfd (a kernel before 5.3, or no descriptor left) a thread waits for this child alone.
    startQuietThread([child] {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    });
}
