// The configuration window alone, over the association file of $XDG_CONFIG_HOME. It reports
// "paint <ms>", the time from the window's first exposure to the event loop's first free turn
// after it (the first paint, and whatever was queued before), then
// "stall <ms>", the longest time the event loop was kept from running in the second after that
// paint, and ends. With --register it also brings the Open With registration in step half a second
// after the first paint, as adding, copying or removing a type does, so that the stall includes
// GIO's first lookups.

#include "config/configur.h"
#include "desktop/openwith.h"
#include "store/assocfile.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int BeatMs = 2;
constexpr int MeasuredMs = 1000;

// Beats every 2 ms once the first paint is done, and keeps the longest gap between two beats.
class StallProbe : public QObject {
public:
    StallProbe(QWidget* window, bool registers) : QObject(window), m_registers(registers) {
        window->winId();
        window->windowHandle()->installEventFilter(this);
        m_beat.setTimerType(Qt::PreciseTimer);
        m_beat.setInterval(BeatMs);
        connect(&m_beat, &QTimer::timeout, this, [this] { m_longest = std::max(m_longest, m_sinceBeat.restart()); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !m_exposed.isValid() && static_cast<QWindow*>(watched)->isExposed()) {
            m_exposed.start();
            // Widgets paint while the exposure is handled: the next turn of the loop comes after it.
            QTimer::singleShot(0, this, &StallProbe::painted);
        }
        return false;
    }

private:
    void painted() {
        std::printf("paint %lld\n", static_cast<long long>(m_exposed.elapsed()));
        m_sinceBeat.start();
        m_beat.start();
        if (m_registers)
            QTimer::singleShot(MeasuredMs / 2, this,
                               [] { handled([] { openwith::updateRegistration(AssocFile()); }); });
        QTimer::singleShot(MeasuredMs, this, [this] {
            m_longest = std::max(m_longest, m_sinceBeat.elapsed());
            std::printf("stall %lld\n", static_cast<long long>(m_longest));
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

    bool m_registers;
    QElapsedTimer m_exposed;
    QElapsedTimer m_sinceBeat;
    QTimer m_beat;
    qint64 m_longest = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QByteArrayList currentPairs;
    TConfigureForm window(currentPairs);
    new StallProbe(&window, argc > 1 && QByteArray(argv[1]) == "--register");
    window.show();
    return application.exec();
}
