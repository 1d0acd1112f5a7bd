// libFuzzer target: the association store on arbitrary file content.
//
// An input is one operation and its file: byte 0 chooses the write (even: WriteValue; 1 modulo 4:
// DropSection; 3 modulo 4: a section rewritten from the lines key=value of the value text, split
// at ";", in one transaction, as the configuration window's Edit... rewrites it), bytes 1 to 3 are the
// lengths of the section, key and value texts that follow them, and whatever is left is the content of the
// association file. Every input is also read with ReadValue, ListKeys and ListPairs. Besides crashes and
// sanitizer findings, the target checks that the file is parsed without losing a byte, that a write changes
// only its own lines, that a refused write leaves the file as it was, and that every read gives what a model
// of the file's rules gives. The model (trimming, cutting, matching without regard to case, finding entries,
// headers with notes, comments, quoted values, a final Ctrl-Z, UTF-16 refused)
// is written here on its own, sharing no code with the store, and names are looked up in another letter case
// than they are written in.

#include "store/assocfile.h"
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
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "store_fuzzer: %s\n", what);
        std::abort();
    }
}

// The model of the file's rules.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArray modelTrim(QByteArrayView text) {
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text.toByteArray();
}

// Names are cut to 127 bytes, the cut moved back before a UTF-8 sequence that it would split: at
// the largest of the 4 positions limit-3 ... limit that is no continuation byte, else limit-3.
// Blanks before the cut's end are trimmed too, as a line's name is read without them.
QByteArray modelName(QByteArrayView text) {
    constexpr qsizetype limit = 127;
    const QByteArray trimmed = modelTrim(text);
    if (trimmed.size() <= limit)
        return trimmed;
    for (qsizetype end = limit; end >= limit - 3; --end) {
        if ((static_cast<unsigned char>(trimmed[end]) & 0xC0) != 0x80)
            return modelTrim(trimmed.left(end));
    }
    return modelTrim(trimmed.left(limit - 3));
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

bool modelSame(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i]))
            return false;
    }
    return true;
}

// The name in other letter case: a to z and A to Z swapped, every other byte kept.
QByteArray swappedCase(QByteArrayView text) {
    QByteArray swapped = text.toByteArray();
    for (char& c : swapped) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
        else if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    }
    return swapped;
}

bool isQuotePair(QByteArrayView text) {
    return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
}

// A value as a line holds it: in double quotes where blanks at its ends or a pair of quotes around
// it would not read back.
QByteArray modelEncoded(const QByteArray& value) {
    if (modelTrim(value) != value || isQuotePair(value))
        return '"' + value + '"';
    return value;
}

// The value a line's text after "=" stands for: trimmed, and without one pair of matching quotes.
QByteArray modelValue(QByteArrayView raw) {
    const QByteArray trimmed = modelTrim(raw);
    return isQuotePair(trimmed) ? trimmed.mid(1, trimmed.size() - 2) : trimmed;
}

struct ModelEntry {
    QByteArray key;
    QByteArray value;
};

// A memory file system keeps the write's syncs cheap, so that many more inputs run.
std::unique_ptr<QTemporaryDir> workDirectory;
QString filePath;

struct Line {
    QByteArray text;
    QByteArray end;
};

// The file's lines with their line ends, without a leading byte order mark and a final Ctrl-Z.
// The lines of a file's text, its byte order mark and final Ctrl-Z already taken off.
std::vector<Line> splitBody(QByteArrayView content) {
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

std::vector<Line> splitLines(QByteArrayView content) {
    if (content.startsWith("\xEF\xBB\xBF"))
        content = content.sliced(3);
    if (content.endsWith('\x1A'))
        content.chop(1);
    return splitBody(content);
}

// Whether `after` is `before` with nothing but the line `entry` put in, every other byte kept:
// in place of the text of one line, or inserted at the start of a line, or appended with the
// section header `header` before it. A last line without a line end gains one when a line is put
// after it; a new line takes the file's first line end. A line whose value is replaced keeps the
// blanks around the value and its quotes. A final Ctrl-Z stays last.
bool changesOnlyTheEntry(QByteArray before, QByteArray after, const QByteArray& header, const QByteArray& key,
                         const QByteArray& value) {
    if (before.endsWith('\x1A')) {
        if (!after.endsWith('\x1A'))
            return false;
        before.chop(1);
        after.chop(1);
    }
    const QByteArray entry = key + '=' + modelEncoded(value);
    // The final Ctrl-Z is off both already: a Ctrl-Z before it is a line's text.
    const qsizetype bom = before.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const std::vector<Line> lines = splitBody(QByteArrayView(before).sliced(bom));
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
        if (equals >= 0) {
            const QByteArray raw = lines[i].text.mid(equals + 1);
            qsizetype lead = 0;
            while (lead < raw.size() && isBlank(raw[lead]))
                ++lead;
            qsizetype trail = 0;
            while (trail < raw.size() - lead && isBlank(raw[raw.size() - 1 - trail]))
                ++trail;
            const QByteArray old = raw.mid(lead, raw.size() - lead - trail);
            const QByteArray written =
                isQuotePair(old) ? old.front() + value + old.back() : modelEncoded(value);
            if (replaces(start, textEnd, lines[i].text.left(equals + 1 + lead) + written + raw.right(trail)))
                return true;
        }
        start = textEnd + lines[i].end.size();
    }
    return replaces(start, start, gained + entry + end);
}

// The section name of a header line, or nothing for another line: a line that begins with "["
// names the section up to its first "]", whatever follows.
std::optional<QByteArray> headerName(const Line& line) {
    const QByteArray text = modelTrim(line.text);
    const qsizetype close = text.indexOf(']');
    if (text.startsWith('[') && close > 0)
        return modelTrim(QByteArrayView(text).sliced(1, close - 1));
    return std::nullopt;
}

// The entries of every part of `section`, in file order.
std::vector<ModelEntry> modelEntries(const QByteArray& content, QByteArrayView section) {
    std::vector<ModelEntry> entries;
    bool inSection = false;
    for (const Line& line : splitLines(content)) {
        if (const auto name = headerName(line)) {
            inSection = modelSame(*name, section);
            continue;
        }
        const QByteArray text = modelTrim(line.text);
        const qsizetype equals = text.indexOf('=');
        // A line that begins with ";" or "#" is a comment.
        if (inSection && equals >= 0 && !text.startsWith(';') && !text.startsWith('#'))
            entries.push_back({modelTrim(QByteArrayView(text).first(equals)),
                               modelValue(QByteArrayView(text).sliced(equals + 1))});
    }
    return entries;
}

// `content` without the lines of every part of `section`, each from its header to the next header.
QByteArray withoutSection(const QByteArray& content, QByteArrayView section) {
    QByteArray result = content.startsWith("\xEF\xBB\xBF") ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    bool dropping = false;
    for (const Line& line : splitLines(content)) {
        if (const auto name = headerName(line))
            dropping = modelSame(*name, section);
        if (!dropping)
            result += line.text + line.end;
    }
    return content.endsWith('\x1A') ? result + '\x1A' : result;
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

// Every read, with the names in other letter case, against the model: ReadValue gives the first
// entry of a key, every key is listed, and every entry with a value is a pair line of its own.
void checkReads(const AssocFile& file, const QByteArray& content, QByteArrayView section,
                QByteArrayView key) {
    const QByteArray sectionName = modelName(section);
    const QByteArray keyName = modelName(key);
    const std::vector<ModelEntry> entries = modelEntries(content, sectionName);

    QByteArray expectedValue = "\x01";
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (modelSame(entry->key, keyName))
            expectedValue = entry->value;
    }
    check(file.ReadValue(swappedCase(section), swappedCase(key), "\x01") == expectedValue,
          "ReadValue differs from the model");

    QByteArrayList expectedKeys;
    for (const ModelEntry& entry : entries)
        expectedKeys << entry.key;
    QByteArrayList keys;
    file.ListKeys(swappedCase(section), keys);
    check(keys == expectedKeys, "ListKeys differs from the model");

    QByteArrayList expectedPairs;
    for (const ModelEntry& entry : entries) {
        if (!entry.value.isEmpty())
            expectedPairs << entry.key + '=' + entry.value;
    }
    QByteArrayList pairs;
    file.ListPairs(swappedCase(section), pairs);
    check(pairs == expectedPairs, "ListPairs differs from the model");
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
    const QByteArray sectionName = modelName(section);
    const QByteArray keyName = modelName(key);
    const QByteArray valueText = modelTrim(value);
    const QByteArray after = storedFile();
    check(after == before || changesOnlyTheEntry(before, after, '[' + sectionName + ']', keyName, valueText),
          "a write changed more than its entry");
    // A key holding "=" reads back as a shorter key, by the file's syntax.
    if (!keyName.contains('='))
        check(file.ReadValue(swappedCase(sectionName), swappedCase(keyName), "\x01") == valueText,
              "a written value read back otherwise");
    checkReads(file, after, section, key);
}

void checkDropSection(AssocFile& file, const QByteArray& before, QByteArrayView section) {
    file.DropSection(section);
    const QByteArray after = storedFile();
    const QByteArray sectionName = modelName(section);
    check(after == withoutSection(before, sectionName), "dropping a section changed more than its lines");
    check(modelEntries(after, sectionName).empty(), "a dropped section still has entries");
}

// The section dropped and written anew from `lines`: added at the end of what is left, before a
// final Ctrl-Z, every line an entry of its own, a name given twice too. A last line without a
// line end gains one; the new lines take the first line end of what is left.
QByteArray modelRewritten(const QByteArray& before, QByteArrayView section, const QByteArrayList& lines) {
    QByteArray rest = withoutSection(before, modelName(section));
    const bool endMark = rest.endsWith('\x1A');
    if (endMark)
        rest.chop(1);
    const qsizetype bom = rest.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const std::vector<Line> kept = splitBody(QByteArrayView(rest).sliced(bom));
    QByteArray end = "\n";
    for (const Line& line : kept) {
        if (!line.end.isEmpty()) {
            end = line.end;
            break;
        }
    }
    if (!kept.empty() && kept.back().end.isEmpty())
        rest += end;
    rest += '[' + modelName(section) + ']' + end;
    for (const QByteArray& line : lines) {
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = equals < 0 ? QByteArray() : line.left(equals);
        rest +=
            modelName(key) + '=' + modelEncoded(modelTrim(equals < 0 ? line : line.mid(equals + 1))) + end;
    }
    return endMark ? rest + '\x1A' : rest;
}

// One transaction writing many lines into a dropped section must leave the model's result; a line
// that WriteValue refuses leaves the file as it was.
void checkRewrite(AssocFile& file, const QByteArray& before, QByteArrayView section, QByteArrayView value) {
    const QByteArrayList lines = value.toByteArray().split(';');
    bool refused = false;
    try {
        IniDocument scratch({});
        for (const QByteArray& line : lines) {
            const qsizetype equals = line.indexOf('=');
            AssocFile::writeValue(scratch, section, equals < 0 ? QByteArray() : line.left(equals),
                                  equals < 0 ? line : line.mid(equals + 1));
        }
    } catch (const ForkwiseError&) {
        refused = true;
    }
    try {
        file.change([&](IniDocument& content) {
            content.removeSection(AssocFile::storedName(section));
            AssocFile::writeLines(content, section, lines);
            return true;
        });
        check(!refused, "a rewrite wrote a line that a write refuses");
        check(storedFile() == modelRewritten(before, section, lines), "a rewrite differs from the model");
    } catch (const ForkwiseError& error) {
        check(refused, "a rewrite refused a line that a write takes");
        check(error.message() != QLatin1String("Unable to write to Forkwise.INI"), "a rewrite failed");
        check(storedFile() == before, "a refused rewrite changed the file");
    }
}

// A UTF-16 file is refused by every read and every write, naming its encoding, and never written.
void checkUtf16Refused(AssocFile& file, const QByteArray& content, QByteArrayView section, QByteArrayView key,
                       QByteArrayView value) {
    const auto refused = [](const std::function<void()>& operation) {
        try {
            operation();
        } catch (const ForkwiseError& error) {
            return error.message().contains(QLatin1String("UTF-16"));
        }
        return false;
    };
    QByteArrayList list;
    check(refused([&] { file.ReadValue(section, key, {}); }), "a UTF-16 file was read");
    check(refused([&] { file.ListPairs(section, list); }), "a UTF-16 file was read");
    check(refused([&] { file.WriteValue(section, key, value); }) || storedFile() == content,
          "a UTF-16 file was written");
    check(storedFile() == content, "a UTF-16 file was written");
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
    if (content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF")) {
        checkUtf16Refused(file, content, section, key, value);
        return 0;
    }
    checkReads(file, content, section, key);
    if (data[0] % 2 == 0)
        checkWriteValue(file, content, section, key, value);
    else if (data[0] % 4 == 1)
        checkDropSection(file, content, section);
    else
        checkRewrite(file, content, section, value);
    return 0;
}
