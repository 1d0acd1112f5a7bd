// Forkwise's application dialog alone, as the configuration window's Add... shows it, over the
// working directory. It reports, as DialogProbe describes, "shown", then "files <rows>" and
// "directories <rows>" as its file and directory lists are complete, and ends. With --stay it
// reports nothing and stays open, for a look at it (or through the accessibility bus).

#include "config/appcfg.h"
#include "dialogprobe.h"
#include "pickers/directorylistbox.h"
#include "pickers/filelistbox.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TAppSelectForm dialog;
    if (argc > 1 && QByteArray(argv[1]) == "--stay") {
        dialog.show();
        return application.exec();
    }
    DialogProbe probe(&dialog, 2);
    const auto follow = [&probe](PickerList* list, const char* name) {
        const auto report = [&probe, list, name] { probe.listComplete(name, list->model()->rowCount()); };
        if (list->isListing())
            QObject::connect(list, &PickerList::listed, &probe, report);
        else
            QMetaObject::invokeMethod(&probe, report, Qt::QueuedConnection);
    };
    follow(dialog.findChild<TFileListBox*>(QStringLiteral("LBFilename")), "files");
    follow(dialog.findChild<TDirectoryListBox*>(QStringLiteral("LBDirectory")), "directories");
    dialog.show();
    return application.exec();
}
