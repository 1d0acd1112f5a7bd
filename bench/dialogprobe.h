#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

// What the picker benchmark's dialog programs report on standard output, one line each, for the
// timer that started them (linewait): "shown" when the dialog's window is first exposed, then
// "<list> <rows>" as each list is complete, then "stall <ms>", the longest time the event loop was
// kept from running between the window's showing and the last list's completion. The program
// ends 250 ms after that, so that its peak memory includes painting the full lists.
class DialogProbe : public QObject {
    Q_OBJECT
public:
    // Reports on `dialog`, which waits for `lists` lists to be complete.
    DialogProbe(QWidget* dialog, int lists);

    // One list is complete, with `rows` entries.
    void listComplete(const char* list, int rows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void beat();

    int m_listsLeft;
    bool m_shown = false;
    QTimer m_heartbeat;
    QElapsedTimer m_sinceBeat;
    qint64 m_longestStall = 0;
};
