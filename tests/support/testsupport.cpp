/*
 * Isolates widget tests from the user's configuration and from root's rights, answers the dialogs
 * they open, and measures what a window cuts off. The guards change state of the whole process,
 * environment variables and effective ids, and put it back in their destructors, so each must
 * outlive the code relying on it. Dialog answers are polled by timers owned by the application, so
 * they are given only while an event loop runs, such as a modal dialog's own.
 */
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <unistd.h>

// Relies on the directories being declared before the variables: their paths exist when the
// variables are set, and the variables are given back before the directories are removed.
TemporaryConfig::TemporaryConfig()
    : m_config("XDG_CONFIG_HOME", m_directory.path()), m_state("XDG_STATE_HOME", m_stateDirectory.path()) {}

TemporaryConfig::Variable::Variable(const char* name, const QString& value)
    : m_name(name), m_previous(qgetenv(name)), m_hadPrevious(qEnvironmentVariableIsSet(name)) {
    qputenv(name, QFile::encodeName(value));
}

TemporaryConfig::Variable::~Variable() {
    // The flag tells an unset variable from an empty one, since qgetenv() returns an empty array
    // for both.
    if (m_hadPrevious)
        qputenv(m_name, m_previous);
    else
        qunsetenv(m_name);
}

UnprivilegedRights::~UnprivilegedRights() {
    // The user comes back first, because changing the group needs the superuser's rights again.
    if (m_dropped && (::seteuid(0) != 0 || ::setegid(0) != 0))
        qFatal("cannot return to the superuser's rights");
}

bool UnprivilegedRights::drop() {
    if (::geteuid() != 0)
        return true;
    constexpr uid_t Nobody = 65534;
    // The group goes first: once the effective user is no longer root, setegid() would be refused.
    m_dropped = ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
    return m_dropped;
}

QString TemporaryConfig::assocFilePath() const {
    return m_directory.path() + QLatin1String("/Forkwise.INI");
}

QByteArray TemporaryConfig::readAssocFile() const {
    QFile file(assocFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TemporaryConfig::writeAssocFile(const QByteArray& content) const {
    QFile file(assocFilePath());
    // A failed QVERIFY returns from this function only; the calling test runs on, already marked
    // as failed.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

namespace {
// The test function and row now running: an answer belongs to the row that asked for it.
QString currentRow() {
    return QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(':') +
           QString::fromLatin1(QTest::currentDataTag());
}
} // namespace

void answerNextModal(std::function<void(QWidget*)> answer, QWidget* except) {
    auto* timer = new QTimer(qApp);
    // On the heap because the lambda's own captures are const; each path that ends the wait
    // deletes it.
    auto* waited = new int(0);
    // A widget that is gone by now is no exception: a new one may even take its address.
    const QPointer<QWidget> skipped(except);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, waited, answer = std::move(answer), skipped, row = currentRow()] {
                         // A row that failed before its dialogs came leaves its answers behind: they must
                         // neither answer the next row's dialogs nor fail it.
                         if (currentRow() != row) {
                             timer->stop();
                             timer->deleteLater();
                             delete waited;
                             return;
                         }
                         QWidget* modal = QApplication::activeModalWidget();
                         // The skipped dialog may still be the active one, so the timer keeps
                         // polling until another takes its place.
                         if (modal && modal != skipped.data() && modal->isVisible()) {
                             // Stopped before the answer runs, as an answer that enters an event
                             // loop would otherwise let the timer fire again on the deleted
                             // counter. deleteLater() spares the timer while its own slot is
                             // running.
                             timer->stop();
                             timer->deleteLater();
                             delete waited;
                             answer(modal);
                             return;
                         }
                         // 500 ticks of 10 ms make the 5 s; the next tick fails the test.
                         if (++*waited > 500) {
                             timer->stop();
                             timer->deleteLater();
                             delete waited;
                             QFAIL("no modal widget appeared");
                         }
                     });
    timer->start(10);
}

void answerModalsInTurn(QList<std::function<void(QWidget*)>> answers, QWidget* previous) {
    if (answers.isEmpty())
        return;
    const std::function<void(QWidget*)> answer = answers.takeFirst();
    answerNextModal(
        [answer, answers](QWidget* modal) {
            // The next wait is set up before this answer runs, because the answer may itself open
            // the next dialog and not return until that one closes. With answers A and B, B is
            // already waiting, skipping A's dialog, when A is called.
            answerModalsInTurn(answers, modal);
            answer(modal);
        },
        previous);
}

QString messageText(QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    return box ? box->text() : QString();
}

QStringList listEntries(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QStringList mappedFiles(const QByteArray& part) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/self/maps unreadable")};
    // A file mapped in several segments has a line for each, hence the removal of duplicates
    // below. The path starts at the line's first slash.
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.contains(part))
            files.append(QString::fromLocal8Bit(line.mid(line.indexOf('/'))));
    }
    files.removeDuplicates();
    return files;
}

namespace {

// The text as it is drawn: without the accelerator's "&".
QString drawnText(QString text) {
    // A doubled "&" is parked as \x01 while single ones are removed: "Save && &Quit" becomes "Save
    // \x01 Quit", then "Save & Quit".
    return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

} // namespace

// Every text of `form` that is cut: a label, button or group box title wider than its control,
// a wrapped label taller than its control, a control reaching out of its window.
QStringList cutTexts(QWidget& form) {
    QStringList cut;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&form) || label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            if (label->heightForWidth(room.width()) > room.height())
                cut << label->objectName() + QLatin1String(": ") + label->text();
        } else if (label->fontMetrics().horizontalAdvance(drawnText(label->text())) > room.width()) {
            cut << label->objectName() + QLatin1String(": ") + label->text();
        }
    }
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&form) || button->text().isEmpty())
            continue;
        // A push button's frame and margins take a few pixels on each side.
        if (button->fontMetrics().horizontalAdvance(drawnText(button->text())) + 6 > button->width())
            cut << button->objectName() + QLatin1String(": ") + button->text();
    }
    for (QGroupBox* group : form.findChildren<QGroupBox*>())
        if (group->fontMetrics().horizontalAdvance(group->title()) > group->width())
            cut << group->objectName() + QLatin1String(": ") + group->title();
    // Direct children only, since their geometry is in the form's own coordinates, as form.rect()
    // is.
    for (QWidget* child : form.findChildren<QWidget*>())
        if (child->parentWidget() == &form && child->isVisibleTo(&form) &&
            !form.rect().contains(child->geometry()) && child->objectName() != QLatin1String("LInfo"))
            cut << child->objectName() + QLatin1String(" reaches out of the window");
    return cut;
}
