#pragma once

#include "store/profilefile.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

// Another writer of the file at `path`: from its making until its release() (or its end) it holds
// the file's lock in an update of its own, which changes nothing. Made once the lock is held.
class LockHolder {
public:
    explicit LockHolder(const QString& path)
        : m_thread([this, path] {
              ProfileFile(path, QStringLiteral("Forkwise.INI"))
                  .update([this](const QByteArray&) -> std::optional<QByteArray> {
                      m_holding = true;
                      while (!m_released)
                          std::this_thread::sleep_for(std::chrono::milliseconds(10));
                      return std::nullopt;
                  });
          }) {
        while (!m_holding)
            std::this_thread::yield();
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    void release() {
        m_released = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_holding = false;
    std::atomic<bool> m_released = false;
    std::thread m_thread;
};
