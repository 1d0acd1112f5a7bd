// libFuzzer target: the association store on arbitrary file content.
//
// An input is one operation and its file: byte 0 chooses the write (even: WriteValue, odd:
// DropSection), bytes 1 to 3 are the lengths of the section, key and value texts that follow
// them, and whatever is left is the content of the association file. Every input is also read
// with ReadValue, ListKeys and ListPairs. Besides crashes and sanitizer findings, the target
// checks that the file is parsed without losing a byte, that a write changes only its own lines,
// and that a refused write leaves the file as it was.

#include "store/assocfile.h"
#include "store/bytes.h"
#include "store/error.h"
#include "store/inidocument.h"
#include "store/location.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "store_fuzzer: %s\n", what);
        std::abort();
    }
}

// A memory file system keeps the write's syncs cheap, so that many more inputs run.
std::unique_ptr<QTemporaryDir> workDirectory;
QString filePath;

struct Line {
    QByteArray text;
    QByteArray end;
};

// The file's lines with their line ends, without a leading byte order mark.
std::vector<Line> splitLines(QByteArrayView content) {
    if (content.startsWith("\xEF\xBB\xBF"))
        content = content.sliced(3);
    std::vector<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        if (content[i] != '\n' && content[i] != '\r')
            continue;
        const qsizetype endLength =
            content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n' ? 2 : 1;
        lines.push_back(
            {content.sliced(start, i - start).toByteArray(), content.sliced(i, endLength).toByteArray()});
        i += endLength - 1;
        start = i + 1;
    }
    if (start < content.size())
        lines.push_back({content.sliced(start).toByteArray(), {}});
    return lines;
}

// Whether `after` is `before` with nothing but the line `entry` put in, every other byte kept:
// in place of the text of one line, or inserted at the start of a line, or appended with the
// section header `header` before it. A last line without a line end gains one when a line is put
// after it; a new line takes the file's first line end.
bool changesOnlyTheEntry(const QByteArray& before, const QByteArray& after, const QByteArray& header,
                         const QByteArray& key, const QByteArray& value) {
    const QByteArray entry = key + '=' + value;
    const std::vector<Line> lines = splitLines(before);
    const qsizetype bom = before.size() - std::accumulate(lines.begin(), lines.end(), qsizetype(0),
                                                          [](qsizetype sum, const Line& line) {
                                                              return sum + line.text.size() + line.end.size();
                                                          });
    QByteArray end = "\n";
    for (const Line& line : lines) {
        if (!line.end.isEmpty()) {
            end = line.end;
            break;
        }
    }
    const bool endless = !lines.empty() && lines.back().end.isEmpty();
    const QByteArray gained = endless ? end : QByteArray();
    if (after == before + gained + header + end + entry + end)
        return true;

    // Kept bytes: the longest common start and end of both.
    qsizetype common = 0;
    while (common < before.size() && common < after.size() && before[common] == after[common])
        ++common;
    qsizetype commonEnd = 0;
    while (commonEnd < before.size() && commonEnd < after.size() &&
           before[before.size() - 1 - commonEnd] == after[after.size() - 1 - commonEnd])
        ++commonEnd;
    // Whether `after` is before[0, from) + middle + before[to, size).
    const auto replaces = [&](qsizetype from, qsizetype to, const QByteArray& middle) {
        return after.size() == before.size() - (to - from) + middle.size() && from <= common &&
               before.size() - to <= commonEnd && QByteArrayView(after).sliced(from, middle.size()) == middle;
    };
    qsizetype start = bom;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const qsizetype textEnd = start + lines[i].text.size();
        if (replaces(start, textEnd, entry) || replaces(start, start, entry + end))
            return true;
        // A key that is there already keeps its stored spelling; only its value is new.
        const qsizetype equals = lines[i].text.indexOf('=');
        if (equals >= 0 && replaces(start, textEnd, lines[i].text.left(equals + 1) + value))
            return true;
        start = textEnd + lines[i].end.size();
    }
    return replaces(start, start, gained + entry + end);
}

// The section name of a header line, or nothing for another line.
std::optional<QByteArrayView> headerName(const Line& line) {
    const QByteArrayView text = bytes::trimBlanks(line.text);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
        return bytes::trimBlanks(text.sliced(1, text.size() - 2));
    return std::nullopt;
}

// `content` without the lines of every part of `section`, each from its header to the next header.
QByteArray withoutSection(const QByteArray& content, QByteArrayView section) {
    QByteArray result = content.startsWith("\xEF\xBB\xBF") ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    bool dropping = false;
    for (const Line& line : splitLines(content)) {
        if (const auto name = headerName(line))
            dropping = bytes::equalsIgnoringCase(*name, section);
        if (!dropping)
            result += line.text + line.end;
    }
    return result;
}

void storeFile(const QByteArray& content) {
    QFile file(filePath);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the work file");
    check(file.write(content) == content.size(), "cannot write the work file");
}

QByteArray storedFile() {
    QFile file(filePath);
    check(file.open(QIODevice::ReadOnly), "the association file is gone");
    return file.readAll();
}

void checkReads(const AssocFile& file, QByteArrayView section, QByteArrayView key) {
    check(file.ReadValue(section, key, "\x01").size() <= AssocFile::ValueLimit,
          "a value longer than the limit");
    QByteArrayList keys;
    file.ListKeys(section, keys);
    qsizetype used = 1;
    for (const QByteArray& name : keys)
        used += name.size() + 1;
    check(used <= AssocFile::KeyListLimit, "a key list longer than the limit");
    QByteArrayList pairs;
    file.ListPairs(section, pairs);
    check(pairs.size() <= keys.size(), "more pairs than keys");
    for (const QByteArray& pair : pairs)
        check(!pair.isEmpty() && pair.size() <= AssocFile::ValueLimit, "a pair line empty or over the limit");
}

void checkWriteValue(AssocFile& file, const QByteArray& before, QByteArrayView section, QByteArrayView key,
                     QByteArrayView value) {
    try {
        file.WriteValue(section, key, value);
    } catch (const ForkwiseError& error) {
        check(error.message() != QLatin1String("Unable to write to Forkwise.INI"), "a write failed");
        check(storedFile() == before, "a refused write changed the file");
        return;
    }
    const QByteArray sectionName = bytes::cut(bytes::trimBlanks(section).toByteArray(), AssocFile::NameLimit);
    const QByteArray keyName = bytes::cut(bytes::trimBlanks(key).toByteArray(), AssocFile::NameLimit);
    const QByteArray valueText = bytes::trimBlanks(value).toByteArray();
    const QByteArray after = storedFile();
    check(after == before || changesOnlyTheEntry(before, after, '[' + sectionName + ']', keyName, valueText),
          "a write changed more than its entry");
    // A key holding "=" reads back as a shorter key, by the file's syntax.
    if (!keyName.contains('='))
        check(file.ReadValue(sectionName, keyName, "\x01") == valueText,
              "a written value read back otherwise");
}

void checkDropSection(AssocFile& file, const QByteArray& before, QByteArrayView section) {
    file.DropSection(section);
    const QByteArray after = storedFile();
    const QByteArray sectionName = bytes::cut(bytes::trimBlanks(section).toByteArray(), AssocFile::NameLimit);
    check(after == withoutSection(before, sectionName), "dropping a section changed more than its lines");
    check(IniDocument(after).entries(sectionName).empty(), "a dropped section still has entries");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const QString base =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    workDirectory = std::make_unique<QTemporaryDir>(base + QStringLiteral("/forkwise-fuzz-XXXXXX"));
    check(workDirectory->isValid(), "cannot make a work directory");
    filePath = workDirectory->filePath(QLatin1String(AssocFileName));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    qsizetype at = 4;
    const auto take = [&](std::uint8_t length) {
        const QByteArrayView text = input.sliced(at, std::min<qsizetype>(length, input.size() - at));
        at += text.size();
        return text;
    };
    const QByteArrayView section = take(data[1]);
    const QByteArrayView key = take(data[2]);
    const QByteArrayView value = take(data[3]);
    const QByteArray content = input.sliced(at).toByteArray();

    check(IniDocument(content).content() == content, "parsing lost bytes");
    storeFile(content);
    AssocFile file(filePath);
    checkReads(file, section, key);
    if (data[0] % 2 == 0)
        checkWriteValue(file, content, section, key, value);
    else
        checkDropSection(file, content, section);
    return 0;
}
