#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// One file on disk, read as a whole snapshot and changed only by locked, atomic transactions.
//
// A change takes an exclusive lock on the file itself (an advisory lock that dies with its holder,
// so a crashed writer never blocks the next one, and that leaves no lock file behind), reads the
// present content, writes the result to a temporary file in the same directory, syncs it and
// renames it over the file. Readers take no lock: a read is taken again until it finds the file
// the same before and after it, so that it is whole also while a program that takes no lock
// rewrites the file in place; a change made from a state that such a program changed before the
// rename is made again. A symbolic link stays a link: its final target is replaced. The file
// keeps its permissions.
class ProfileFile {
public:
    // May run more than once in one update, each time on the content present then.
    using Change = std::function<std::optional<QByteArray>(const QByteArray& content)>;
    // Runs now and then, on the calling thread, while an update waits for another writer's lock:
    // a window repaints in it.
    using WaitStep = std::function<void()>;

    static constexpr std::chrono::milliseconds DefaultLockTimeout{5000};

    // `displayName` names the file in error messages.
    ProfileFile(QString path, QString displayName,
                std::chrono::milliseconds lockTimeout = DefaultLockTimeout);

    // The file's present content; empty when it is missing. Throws ForkwiseError("Unable to read
    // <displayName>: <reason>") when it exists but cannot be read, is no regular file or is larger
    // than RegularFileRead::DefaultLimit, or ForkwiseError("<displayName> is busy: ...") when another
    // program held it open for writing for the whole lock timeout.
    QByteArray read() const;

    // The same read, handing the content to `piece` a piece at a time instead of keeping it.
    // `restart` runs before the first piece of every try: a read that another program's write
    // interrupted is taken again from the start.
    void scan(const std::function<void()>& restart,
              const std::function<void(QByteArrayView piece)>& piece) const;

    // Runs `change` on the present content and stores what it returns; std::nullopt or the same
    // content leaves the file untouched. Throws ForkwiseError("Unable to write to <displayName>")
    // when the file cannot be changed, or ForkwiseError("<displayName> is busy: ...") when another
    // writer held the lock for the whole timeout, leaving it exactly as it was.
    void update(const Change& change) const;

    // The step every update runs while it waits for the lock; none by default.
    static void setWaitStep(WaitStep step);

private:
    [[noreturn]] void fail() const;
    [[noreturn]] void failBusy() const;

    QString m_path;
    QString m_displayName;
    std::chrono::milliseconds m_lockTimeout;
};
