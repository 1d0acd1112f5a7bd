#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class QListWidget;
class QWidget;

// Gives a test its own XDG_CONFIG_HOME for as long as it lives, never the user's.
class TemporaryConfig {
public:
    TemporaryConfig();
    ~TemporaryConfig();
    QString directory() const { return m_directory.path(); }
    // Where the association file of this configuration lives.
    QString assocFilePath() const;
    QByteArray readAssocFile() const;
    void writeAssocFile(const QByteArray& content) const;

private:
    QTemporaryDir m_directory;
    QByteArray m_previous;
    bool m_hadPrevious;
};

// Answers the next modal widget (dialog or message box) other than `except` as soon as it is up:
// `answer` runs once with it. Call before the code that opens it; fails the test after 5 s.
void answerNextModal(std::function<void(QWidget*)> answer, QWidget* except = nullptr);

// Answers the modal widgets that open one after another, each with its own answer.
void answerModalsInTurn(QList<std::function<void(QWidget*)>> answers, QWidget* previous = nullptr);

// The text of a message box, or empty for another widget.
QString messageText(QWidget* widget);

// The texts of a list's entries, first to last.
QStringList listEntries(const QListWidget* list);
