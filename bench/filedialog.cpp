// Qt's own widget file dialog (no native dialog) over a directory, the picker benchmark's peer.
//
//   filedialog DIRECTORY ROWS
//
// reports, as DialogProbe describes, "shown" and then "files <rows>" once its list holds ROWS
// entries (the directory's files and subdirectories).

#include "dialogprobe.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString directory = QString::fromLocal8Bit(argv[1]);
    const int expected = QByteArray(argv[2]).toInt();

    QFileDialog dialog(nullptr, QStringLiteral("Open"), directory);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    DialogProbe probe(&dialog, 1);
    auto* model = dialog.findChild<QFileSystemModel*>();
    bool complete = false;
    const auto check = [&] {
        const int rows = model->rowCount(model->index(directory));
        if (!complete && rows >= expected) {
            complete = true;
            probe.listComplete("files", rows);
        }
    };
    QObject::connect(model, &QFileSystemModel::rowsInserted, &probe, check);
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &probe, check);
    dialog.show();
    return application.exec();
}
