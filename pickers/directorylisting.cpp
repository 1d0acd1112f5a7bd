#include "pickers/directorylisting.h"

#include "desktop/desktopentry.h"

#include <QCoreApplication>
#include <QFile>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Up to this many entries, a directory is listed at once, in the thread that asked.
constexpr size_t ListedAtOnce = 2048;

std::atomic<int> listingCount{0};
std::atomic<qint64> entryCount{0};

struct RawEntry {
    QByteArray name;
    unsigned char type;
};

// An open directory, read entry by entry.
class DirectoryStream {
public:
    explicit DirectoryStream(const QByteArray& path) {
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            m_error = errno;
            return;
        }
        m_dir = ::fdopendir(fd);
        if (!m_dir) {
            m_error = errno;
            ::close(fd);
        }
    }
    ~DirectoryStream() {
        if (m_dir)
            ::closedir(m_dir);
    }
    DirectoryStream(const DirectoryStream&) = delete;
    DirectoryStream& operator=(const DirectoryStream&) = delete;

    // Reads up to `limit` more entries into `entries`; false once the directory is read to its end.
    bool read(std::vector<RawEntry>& entries, size_t limit, const std::atomic<bool>& cancelled) {
        if (!m_dir)
            return false;
        for (size_t got = 0; got < limit; ++got) {
            if (cancelled.load(std::memory_order_relaxed))
                return false;
            errno = 0;
            const dirent* entry = ::readdir(m_dir);
            if (!entry) {
                // A directory removed while it is read ends like an empty one.
                if (errno != 0 && errno != ENOENT)
                    m_error = errno;
                return false;
            }
            entryCount.fetch_add(1, std::memory_order_relaxed);
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            entries.push_back({QByteArray(name), entry->d_type});
        }
        return true;
    }

    int fd() const { return m_dir ? ::dirfd(m_dir) : -1; }
    int error() const { return m_error; }

private:
    DIR* m_dir = nullptr;
    int m_error = 0;
};

// The name as text, when the text gives the same bytes back.
std::optional<QString> faithfulName(const QByteArray& name) {
    QString text = QFile::decodeName(name);
    if (QFile::encodeName(text) != name)
        return std::nullopt;
    return text;
}

// Sorts by name without regard to letter case, and names equal so by their exact text.
template <typename T, typename NameOf> void sortByName(QList<T>& items, NameOf nameOf) {
    std::sort(items.begin(), items.end(), [&](const T& a, const T& b) {
        const int order = nameOf(a).compare(nameOf(b), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : nameOf(a) < nameOf(b);
    });
}

// Sorts what the stream holds into `contents`: the kind of each entry comes from the directory
// itself where it tells it, from the file's status otherwise (links are followed; nothing is opened).
void classify(const std::vector<RawEntry>& entries, int dirFd, DirectoryContents& contents,
              const std::atomic<bool>& cancelled) {
    for (const RawEntry& entry : entries) {
        if (cancelled.load(std::memory_order_relaxed))
            return;
        if (entry.type != DT_DIR && entry.type != DT_REG && entry.type != DT_LNK && entry.type != DT_UNKNOWN)
            continue; // FIFOs, sockets and devices are never listed
        bool directory = entry.type == DT_DIR;
        bool executable = false;
        if (!directory) {
            struct statx status {};
            const int flags = AT_NO_AUTOMOUNT | (entry.type == DT_REG ? AT_SYMLINK_NOFOLLOW : 0);
            if (::statx(dirFd, entry.name.constData(), flags, STATX_TYPE | STATX_MODE, &status) != 0)
                continue; // gone meanwhile, a dangling link or a link loop
            directory = S_ISDIR(status.stx_mode);
            if (!directory && !S_ISREG(status.stx_mode))
                continue;
            executable = status.stx_mode & (S_IXUSR | S_IXGRP | S_IXOTH);
        }
        if (directory && entry.name.startsWith('.'))
            continue;
        const std::optional<QString> name = faithfulName(entry.name);
        if (!name)
            continue;
        if (directory)
            contents.subdirectories.append(*name);
        else
            contents.files.append(ListedFile{*name, isRunnable(executable, entry.name)});
    }
}

// Reads the rest of the stream, a batch at a time, and gives all that it holds, sorted.
std::shared_ptr<DirectoryContents> readRest(const QString& directory, DirectoryStream& stream,
                                            std::vector<RawEntry>& batch,
                                            const std::atomic<bool>& cancelled) {
    auto contents = std::make_shared<DirectoryContents>();
    contents->directory = directory;
    bool more = true;
    while (!cancelled) {
        classify(batch, stream.fd(), *contents, cancelled);
        batch.clear();
        if (!more)
            break;
        more = stream.read(batch, ListedAtOnce, cancelled);
    }
    if (cancelled)
        return contents;
    sortByName(contents->subdirectories, [](const QString& name) -> const QString& { return name; });
    sortByName(contents->files, [](const ListedFile& file) -> const QString& { return file.name; });
    contents->error = stream.error();
    return contents;
}

} // namespace

bool isRunnable(bool executable, QByteArrayView name) {
    return executable || isDesktopEntryPath(name);
}

// A listing under way on a worker thread. Only the lister's own thread reads or clears `lister`.
struct DirectoryLister::Job {
    std::atomic<bool> cancelled{false};
    DirectoryLister* lister = nullptr;
};

DirectoryLister::DirectoryLister(QObject* parent) : QObject(parent) {}

DirectoryLister::~DirectoryLister() {
    cancel();
}

void DirectoryLister::request(const QString& directory) {
    cancel();
    m_directory = directory;
    m_state = State::Requested;
    QMetaObject::invokeMethod(this, &DirectoryLister::start, Qt::QueuedConnection);
}

void DirectoryLister::cancel() {
    if (m_job) {
        m_job->cancelled = true;
        m_job->lister = nullptr;
        m_job.reset();
    }
    m_state = State::Idle;
}

int DirectoryLister::listingsStarted() {
    return listingCount.load();
}

qint64 DirectoryLister::entriesRead() {
    return entryCount.load();
}

void DirectoryLister::start() {
    if (m_state != State::Requested)
        return;
    ++listingCount;
    auto job = std::make_shared<Job>();
    auto stream = std::make_shared<DirectoryStream>(QFile::encodeName(m_directory));
    auto entries = std::make_shared<std::vector<RawEntry>>();
    if (!stream->read(*entries, ListedAtOnce, job->cancelled)) {
        finish(readRest(m_directory, *stream, *entries, job->cancelled));
        return;
    }
    m_state = State::Reading;
    job->lister = this;
    m_job = job;
    QObject* const home = QCoreApplication::instance();
    QThreadPool::globalInstance()->start([job, stream, entries, home, directory = m_directory] {
        const SharedContents contents = readRest(directory, *stream, *entries, job->cancelled);
        if (job->cancelled)
            return;
        // Handed to the lister's thread, where only it is told whether the lister still wants it.
        QMetaObject::invokeMethod(home, [job, contents] {
            if (job->lister)
                job->lister->finish(contents);
        });
    });
}

void DirectoryLister::finish(const SharedContents& contents) {
    m_job.reset();
    m_state = State::Idle;
    m_contents = contents;
    emit listed(m_contents);
}
