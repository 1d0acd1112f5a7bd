#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The patterns of a mask such as "*.EXE; *.COM": separated by ";", blanks around them ignored.
QStringList maskPatterns(const QString& mask);

// A file list's mask, ready to match many names: a name matches when it matches one of the
// mask's patterns without regard to letter case, where "*" stands for any run of characters and
// "?" for any one character.
class FileMask {
public:
    explicit FileMask(const QString& mask);

    bool matches(const QString& name) const;

private:
    struct Pattern {
        QString text;        // case-folded
        bool suffix = false; // "*" and then no wildcard: matched by the name's end alone
    };
    QList<Pattern> m_patterns;
};
