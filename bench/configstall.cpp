// The configuration window alone, over the association file of $XDG_CONFIG_HOME, for the longest
// time the event loop is kept from running after the window's first paint. It reports, as
// DialogProbe describes, "shown", then "settled 0" one second later and "stall <ms>", and ends.
// With --register it also brings the Open With registration in step half a second after the
// window shows, as adding, copying or removing a type does, so that the stall includes GIO's
// first lookups.

#include "config/configur.h"
#include "desktop/openwith.h"
#include "dialogprobe.h"
#include "store/assocfile.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QByteArrayList currentPairs;
    TConfigureForm window(currentPairs);
    DialogProbe probe(&window, 1);
    if (argc > 1 && QByteArray(argv[1]) == "--register")
        QTimer::singleShot(500, &window, [] { handled([] { openwith::updateRegistration(AssocFile()); }); });
    QTimer::singleShot(1000, &probe, [&probe] { probe.listComplete("settled", 0); });
    window.show();
    return application.exec();
}
