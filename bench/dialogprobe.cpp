/*
 * Measures event-loop stalls as the longest gap between beats of a 2 ms timer, which runs from the
 * window's first exposure until the last list is complete.
 */
#include "dialogprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int BeatMs = 2;
constexpr int PaintAllowanceMs = 250;

void report(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}
} // namespace

DialogProbe::DialogProbe(QWidget* dialog, int lists) : QObject(dialog), m_listsLeft(lists) {
    // Forces the native window into being, since windowHandle() is null until then.
    dialog->winId();
    dialog->windowHandle()->installEventFilter(this);
    m_heartbeat.setTimerType(Qt::PreciseTimer);
    m_heartbeat.setInterval(BeatMs);
    connect(&m_heartbeat, &QTimer::timeout, this, &DialogProbe::beat);
}

void DialogProbe::listComplete(const char* list, int rows) {
    std::printf("%s %d\n", list, rows);
    std::fflush(stdout);
    if (--m_listsLeft > 0)
        return;
    // Closes the gap still open, as a blocked loop fires no timer: last beat at 10 ms, completion
    // at 50 ms, counts 40.
    beat();
    m_heartbeat.stop();
    std::printf("stall %lld\n", static_cast<long long>(m_longestStall));
    std::fflush(stdout);
    QTimer::singleShot(PaintAllowanceMs, qApp, &QCoreApplication::quit);
}

bool DialogProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && !m_shown && static_cast<QWindow*>(watched)->isExposed()) {
        m_shown = true;
        report("shown");
        m_sinceBeat.start();
        if (m_listsLeft > 0)
            m_heartbeat.start();
    }
    return false;
}

void DialogProbe::beat() {
    // The clock is invalid until the first exposure, so lists completed earlier leave the stall at
    // 0.
    if (!m_sinceBeat.isValid())
        return;
    m_longestStall = std::max(m_longestStall, m_sinceBeat.restart());
}
