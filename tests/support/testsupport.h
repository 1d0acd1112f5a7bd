#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class QListWidget;
class QWidget;

// Gives a test its own XDG_CONFIG_HOME and XDG_STATE_HOME for as long as it lives, never the user's.
class TemporaryConfig {
public:
    TemporaryConfig();
    QString directory() const { return m_directory.path(); }
    // Where the association file of this configuration lives.
    QString assocFilePath() const;
    QByteArray readAssocFile() const;
    void writeAssocFile(const QByteArray& content) const;

private:
    // An environment variable set for the configuration's life, then given back as it was.
    class Variable {
    public:
        Variable(const char* name, const QString& value);
        ~Variable();

    private:
        const char* m_name;
        QByteArray m_previous;
        bool m_hadPrevious;
    };

    QTemporaryDir m_directory;
    // What Forkwise keeps of its own beside the configuration (its Open With lines) is the test's too.
    QTemporaryDir m_stateDirectory;
    Variable m_config;
    Variable m_state;
};

// Permission bits do not bind the superuser: run as root, a test takes the rights of nobody with
// drop() for the rest of the guard's life, so that a file's permissions bind it.
class UnprivilegedRights {
public:
    UnprivilegedRights() = default;
    UnprivilegedRights(const UnprivilegedRights&) = delete;
    UnprivilegedRights& operator=(const UnprivilegedRights&) = delete;
    ~UnprivilegedRights();
    // Takes nobody's rights when running as root; false when they cannot be taken.
    bool drop();

private:
    bool m_dropped = false;
};

// Answers the next modal widget (dialog or message box) other than `except` as soon as it is up:
// `answer` runs once with it. Call before the code that opens it; fails the test after 5 s. An
// answer not given by the end of its test row is dropped, so each row starts with none pending.
void answerNextModal(std::function<void(QWidget*)> answer, QWidget* except = nullptr);

// Answers the modal widgets that open one after another, each with its own answer. A dialog of the
// configuration window stays up for a moment once answered, until the next one shows: each answer
// waits for a modal widget other than the one answered before.
void answerModalsInTurn(QList<std::function<void(QWidget*)>> answers, QWidget* previous = nullptr);

// The text of a message box, or empty for another widget.
QString messageText(QWidget* widget);

// The texts of a list's entries, first to last.
QStringList listEntries(const QListWidget* list);

// The files mapped into this process whose path holds `part`.
QStringList mappedFiles(const QByteArray& part);

// Every text of `form` that is cut: a label, button or group box title wider than its control,
// a wrapped label taller than its control, a control reaching out of its window (the launch
// window's caption, wider by design, aside).
QStringList cutTexts(QWidget& form);
