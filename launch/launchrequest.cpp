/*
 * Sorts a launch request's files into one request per type, and starts a chosen program under the
 * requester's umask. Splitting takes two passes: the first collects the distinct candidate types
 * so that their programs can be looked up together, the second assigns each file by that result.
 * Types are compared by a case-folded key, and both passes must build it the same way.
 */
#include "launch/launchrequest.h"

#include "launch/filetext.h"
#include "store/assocfile.h"
#include "store/bytes.h"

#include <QHash>

#include <sys/stat.h>

namespace {

// The name under which the file knows a type, whatever the letter case it is written in.
QByteArray typeKey(const QByteArray& type) {
    return bytes::foldedCase(AssocFile::storedName(type));
}

// The process's file mode creation mask, set to `mask` for as long as it lives.
class ScopedUmask {
public:
    // umask() returns the mask it replaces, which is kept for the destructor; with no mask given,
    // nothing is set or restored.
    explicit ScopedUmask(std::optional<mode_t> mask)
        : m_previous(mask ? std::optional(::umask(*mask)) : std::nullopt) {}
    ~ScopedUmask() {
        if (m_previous)
            ::umask(*m_previous);
    }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    std::optional<mode_t> m_previous;
};

} // namespace

std::vector<LaunchRequest> splitByType(const LaunchRequest& request, const AssocFile& associations) {
    // Each file's candidate types, and each type once, to be read in one pass.
    std::vector<QByteArrayList> candidates;
    candidates.reserve(std::size_t(request.files.size()));
    QHash<QByteArray, qsizetype> typeIndex;
    QByteArrayList types;
    for (const QByteArray& file : request.files) {
        candidates.push_back(candidateTypes(displayedName(file)));
        for (const QByteArray& type : candidates.back()) {
            const QByteArray key = typeKey(type);
            if (!typeIndex.contains(key)) {
                typeIndex.insert(key, types.size());
                types.append(key);
            }
        }
    }
    // Read by the same index as `types`, so typeIndex leads from a key to its programs.
    const std::vector<QByteArrayList> programs = associations.pairsOfSections(types);

    std::vector<LaunchRequest> requests;
    // Maps a type's index to its request's position: if only type 2 has programs, it maps 2 to 0.
    QHash<qsizetype, std::size_t> requestOfType;
    LaunchRequest withoutPrograms{{}, request.context, request.umask};
    for (qsizetype i = 0; i < request.files.size(); ++i) {
        LaunchRequest* target = &withoutPrograms;
        for (const QByteArray& type : candidates[std::size_t(i)]) {
            const qsizetype index = typeIndex.value(typeKey(type));
            if (programs[std::size_t(index)].isEmpty())
                continue;
            if (!requestOfType.contains(index)) {
                requestOfType.insert(index, requests.size());
                requests.push_back({{}, request.context, request.umask});
            }
            // Taken after any push_back, which may move the elements, and used before the next
            // one.
            target = &requests[requestOfType.value(index)];
            break;
        }
        target->files.append(request.files.at(i));
    }
    if (!withoutPrograms.files.isEmpty())
        requests.push_back(std::move(withoutPrograms));
    return requests;
}

void startProgramFor(const LaunchRequest& request, const QByteArray& path) {
    // Needs a name: a temporary would restore the old mask before StartProgram runs.
    const ScopedUmask umask(request.umask);
    StartProgram(path, request.files, request.context, ShowCommandShow);
}
