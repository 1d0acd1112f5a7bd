/*
 * Compiles a mask once and then tests many names against it. Splitting drops blank pieces, the
 * constructor folds case and marks the patterns that need no more than an end-of-name comparison,
 * and matching stops at the first pattern that fits. A mask without patterns matches no name.
 */
#include "pickers/filemask.h"

namespace {

// Whether `name` matches `pattern` (case-folded) without regard to letter case: the greedy
// wildcard walk that returns to the last "*" on a mismatch, linear for the usual one-star patterns.
bool wildcardMatch(QStringView pattern, QStringView name) {
    qsizetype p = 0, n = 0;
    qsizetype star = -1, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star >= 0) {
            // Lets the last star take one more character and retries behind it. With "a*c" on
            // "abcc", the first "c" ends the pattern too early, so n goes back to 3 and the last
            // "c" completes the match.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

QStringList maskPatterns(const QString& mask) {
    QStringList patterns;
    for (const QString& pattern : mask.split(QLatin1Char(';')))
        if (!pattern.trimmed().isEmpty())
            patterns.append(pattern.trimmed());
    return patterns;
}

FileMask::FileMask(const QString& mask) {
    for (const QString& pattern : maskPatterns(mask)) {
        const QString folded = pattern.toCaseFolded();
        const QStringView rest = QStringView(folded).mid(1);
        // "*.EXE" is kept as the suffix ".exe", while "*.t?t" stays whole for the wildcard walk. A
        // lone "*" leaves an empty suffix, which fits every name.
        const bool suffix = folded.startsWith(u'*') && !rest.contains(u'*') && !rest.contains(u'?');
        m_patterns.append(Pattern{suffix ? rest.toString() : folded, suffix});
    }
}

bool FileMask::matches(const QString& name) const {
    for (const Pattern& pattern : m_patterns)
        if (pattern.suffix ? name.endsWith(pattern.text, Qt::CaseInsensitive)
                           : wildcardMatch(pattern.text, name))
            return true;
    return false;
}
