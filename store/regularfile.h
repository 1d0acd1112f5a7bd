#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Reads a whole file whose path may name anything: a FIFO, a device, a directory or a link to one of
// them is refused at once, never waited on or read without end. The file is opened without blocking
// and read only when it is a regular file of at most `limit` bytes.
struct RegularFileRead {
    // Busy: another process had the file open for writing, or opened it so while it was read.
    enum class Result { Read, Missing, Refused, Busy };
    // Whether a file that another process writes is read all the same (Ignored) or found Busy
    // (Refused: known by a read lease, where the file system grants one; see readlease.h).
    enum class Writers { Ignored, Refused };

    static constexpr qint64 DefaultLimit = qint64(64) * 1024 * 1024;

    Result result = Result::Missing;
    QByteArray content;
    // Why the file was refused, as a clause: "it is not a regular file", "Permission denied".
    QString reason;
    qint64 size = 0; // the bytes read
};

RegularFileRead readRegularFile(const QByteArray& path, qint64 limit = RegularFileRead::DefaultLimit,
                                RegularFileRead::Writers writers = RegularFileRead::Writers::Ignored);
// The same read, handing the bytes to `piece` a piece at a time instead of keeping them: the
// result holds no content.
RegularFileRead readRegularFileInPieces(const QByteArray& path,
                                        const std::function<void(QByteArrayView)>& piece,
                                        qint64 limit = RegularFileRead::DefaultLimit,
                                        RegularFileRead::Writers writers = RegularFileRead::Writers::Ignored);
