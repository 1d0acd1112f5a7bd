#include "platform/messages.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(messages::applicationTitle(QString::fromLocal8Bit(argv[0])));
    QApplication::setApplicationVersion(QStringLiteral(FORKWISE_VERSION));
    // Ties the windows to the installed desktop entry, whose name and icon the desktop then shows.
    QApplication::setDesktopFileName(QStringLiteral("forkwise"));
    QWidget placeholder;
    placeholder.show();
    application.exec();
    return 0;
}
