#pragma once

#include <QByteArray>
#include <QString>

// Reads a whole file whose path may name anything: a FIFO, a device, a directory or a link to one of
// them is refused at once, never waited on or read without end. The file is opened without blocking
// and read only when it is a regular file of at most `limit` bytes.
struct RegularFileRead {
    enum class Result { Read, Missing, Refused };

    static constexpr qint64 DefaultLimit = qint64(64) * 1024 * 1024;

    Result result = Result::Missing;
    QByteArray content;
    // Why the file was refused, as a clause: "it is not a regular file", "Permission denied".
    QString reason;
};

RegularFileRead readRegularFile(const QByteArray& path, qint64 limit = RegularFileRead::DefaultLimit);
