#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// One file on disk, read as a whole snapshot and changed only by locked, atomic transactions.
//
// A change takes an exclusive lock on a lock file beside the file (an advisory lock that dies with
// its holder, so a crashed writer never blocks the next one), reads the present content, writes
// the result to a temporary file in the same directory, syncs it and renames it over the file.
// Readers take no lock and always see a whole file. A symbolic link stays a link: its final
// target is replaced. The file keeps its permissions.
class ProfileFile {
public:
    using Change = std::function<std::optional<QByteArray>(const QByteArray& content)>;

    static constexpr std::chrono::milliseconds DefaultLockTimeout{5000};

    // `displayName` names the file in error messages.
    ProfileFile(QString path, QString displayName,
                std::chrono::milliseconds lockTimeout = DefaultLockTimeout);

    // The file's present content; empty when it is missing. Throws ForkwiseError("Unable to read
    // <displayName>: <reason>") when it exists but cannot be read, is no regular file or is larger
    // than RegularFileRead::DefaultLimit.
    QByteArray read() const;

    // Runs `change` on the present content and stores what it returns; std::nullopt or the same
    // content leaves the file untouched. Throws ForkwiseError("Unable to write to <displayName>")
    // when the file cannot be changed, leaving it exactly as it was.
    void update(const Change& change) const;

private:
    [[noreturn]] void fail() const;

    QString m_path;
    QString m_displayName;
    std::chrono::milliseconds m_lockTimeout;
};
