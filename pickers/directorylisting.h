#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// A regular file of a directory (or a link to one) as the file list needs it.
struct ListedFile {
    QString name;
    bool runnable = false; // it has an execute permission bit, or it is a desktop entry

    bool operator==(const ListedFile&) const = default;
};

// What one pass over a directory found, each part sorted by name without regard to letter case.
// Entries whose names have no faithful text form (bytes that are not in the locale's encoding),
// links that lead nowhere or in a loop, and special files (FIFOs, sockets, devices) are left out;
// nothing but the directory itself is ever opened.
struct DirectoryContents {
    QString directory;
    QStringList subdirectories; // hidden ones (leading ".") left out
    QList<ListedFile> files;    // hidden ones included
    int error = 0;              // errno when the directory could not be read, else 0
};

// Whether a file runs as a program whatever a mask says: it has an execute permission bit
// (`executable`), or its name is a desktop entry's.
bool isRunnable(bool executable, QByteArrayView name);

using SharedContents = std::shared_ptr<const DirectoryContents>;

// Lists one directory at a time for a picker. A request is carried out once control returns to the
// event loop, so that requests made meanwhile (building and linking a dialog, writing FileName)
// give one listing of the last directory asked for. A small directory is listed there and then;
// a large one is read on a worker thread while the window stays responsive, and `listed` follows
// when it is complete. A new request or the lister's end abandons a listing still under way.
class DirectoryLister : public QObject {
    Q_OBJECT
public:
    explicit DirectoryLister(QObject* parent = nullptr);
    ~DirectoryLister() override;

    void request(const QString& directory);
    // Drops the request or listing under way; `listed` does not follow.
    void cancel();
    // Whether a request or listing is under way.
    bool busy() const { return m_state != State::Idle; }
    // The last complete listing; empty until there is one.
    const SharedContents& contents() const { return m_contents; }

    // How many listings have been started in this process, for tests that count them.
    static int listingsStarted();
    // How many directory entries the listings of this process have read, for tests that check
    // that an abandoned listing stops.
    static qint64 entriesRead();

signals:
    void listed(const SharedContents& contents);

private:
    struct Job;
    enum class State { Idle, Requested, Reading };

    void start();
    void finish(const SharedContents& contents);

    State m_state = State::Idle;
    QString m_directory;
    SharedContents m_contents;
    std::shared_ptr<Job> m_job;
};
