/*
 * Activates a visible window on the xcb platform; otherwise, null included, does nothing.
 */
#include "widgets/keyboardfocus.h"

#include <QGuiApplication>
#include <QWidget>

void askForKeyboard(QWidget* window) {
    if (window && window->isVisible() && QGuiApplication::platformName() == QLatin1String("xcb"))
        window->activateWindow();
}
