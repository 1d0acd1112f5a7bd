#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Association files too large to keep in the repository, made when a test needs them.

// A section holding a 10 MB value before an ordinary entry.
inline QByteArray hugeLineFile() {
    return "[TXT]\nBig=" + QByteArray(10 * 1024 * 1024, 'x') + "\nWriter=/usr/bin/libreoffice\n";
}

// 100,000 sections of one entry each.
inline QByteArray manySectionsFile() {
    QByteArray content;
    for (int i = 0; i < 100000; ++i)
        content += "[S" + QByteArray::number(i) + "]\nKey=" + QByteArray::number(i) + '\n';
    return content;
}

#ifdef FORKWISE_CORPUS_DIR
// A file of the corpus of odd association files kept in tests/corpus/. A missing one ends the test
// program: a test of what it holds would prove nothing.
inline QByteArray corpusFile(const QString& name) {
    QFile file(QStringLiteral(FORKWISE_CORPUS_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the corpus file %s is missing", qPrintable(file.fileName()));
    return file.readAll();
}
#endif
