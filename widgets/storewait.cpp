/*
 * Registers a wait step that handles pending events but leaves user input queued.
 */
#include "widgets/storewait.h"

#include "store/profilefile.h"

#include <QCoreApplication>

void repaintWhileTheStoreWaits() {
    ProfileFile::setWaitStep([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
}
