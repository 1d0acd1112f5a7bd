#include "desktop/childreaper.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Starts `work` with `argument` in a detached thread of its own that takes no signal: they stay with
// the threads that handle them. False when no thread can be made.
bool startQuietThread(void* (*work)(void*), void* argument) {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, work, argument) == 0;
    pthread_attr_destroy(&attributes);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return started;
}

class Reaper {
public:
    // Made once and never destroyed: its thread runs until the process ends.
    static Reaper& get() {
        static Reaper* const reaper = new Reaper;
        return *reaper;
    }

    // False when the reaper cannot run (no descriptor or thread could be had for it).
    bool add(pid_t child, int pidfd) {
        if (!m_running)
            return false;
        const std::lock_guard lock(m_mutex);
        m_children.push_back({child, pidfd});
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
        return true;
    }

private:
    struct Child {
        pid_t pid;
        int pidfd;
    };

    Reaper()
        : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
          m_running(
              m_wake >= 0 &&
              startQuietThread([](void* reaper) -> void* { static_cast<Reaper*>(reaper)->run(); }, this)) {}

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
    const bool m_running;
};

// Waits for one child and reaps it.
void* reapOne(void* child) {
    while (::waitpid(pid_t(reinterpret_cast<std::intptr_t>(child)), nullptr, 0) < 0 && errno == EINTR) {
    }
    return nullptr;
}

} // namespace

void reapWhenEnded(pid_t child) {
    // Called through syscall(): glibc 2.36's <sys/pidfd.h> cannot be included from C++.
    const int pidfd = int(::syscall(SYS_pidfd_open, child, 0));
    if (pidfd >= 0 && Reaper::get().add(child, pidfd))
        return;
    if (pidfd >= 0)
        ::close(pidfd);
    // Without a pidfd (a kernel before 5.3, or no descriptor left) a thread waits for this child
    // alone.
    startQuietThread(reapOne, reinterpret_cast<void*>(std::intptr_t(child)));
}
