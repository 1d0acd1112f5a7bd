#pragma once

#include <QByteArray>

// The name of Qt's own desktop theme to start with in place of the GTK platform theme Qt would
// pick, or an empty name when Qt's choice stands. `currentDesktop` is XDG_CURRENT_DESKTOP (a
// colon-separated list); `chosenTheme` is QT_QPA_PLATFORMTHEME, the user's own choice, which
// always stands. On a GTK-based desktop Qt would start GTK for its file, colour and font dialogs,
// which Forkwise never shows; Qt's GNOME theme gives the desktop's button order and icon theme
// without it.
QByteArray builtInDesktopTheme(const QByteArray& currentDesktop, const QByteArray& chosenTheme);
