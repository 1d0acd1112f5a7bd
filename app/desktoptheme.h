#pragma once

#include <QByteArray>
#include <QPalette>
#include <QVariant>

// The name of Qt's own desktop theme to start with in place of the GTK platform theme Qt would
// pick, or an empty name when Qt's choice stands. `currentDesktop` is XDG_CURRENT_DESKTOP (a
// colon-separated list); `chosenTheme` is QT_QPA_PLATFORMTHEME, the user's own choice, which
// always stands. On a GTK-based desktop Qt would start GTK for its file, colour and font dialogs,
// which Forkwise never shows; Qt's GNOME theme gives the desktop's button order and icon theme
// without it.
QByteArray builtInDesktopTheme(const QByteArray& currentDesktop, const QByteArray& chosenTheme);

// Qt's GNOME theme keeps its light colours where the desktop asks for dark ones (Qt's GTK theme
// would follow it; Qt's KDE theme reads kdeglobals itself). This asks the desktop's settings portal
// for its colour scheme (org.freedesktop.appearance color-scheme) without waiting for the answer,
// and gives the application dark colours while the desktop prefers them. Call once the
// application is made, before its first window is shown.
void followDesktopColourScheme();

// Whether a portal's color-scheme value (0 no preference, 1 prefer dark, 2 prefer light, as sent
// in a D-Bus variant, perhaps nested) asks for dark colours.
bool prefersDarkColours(const QVariant& colourScheme);

// The colours of a dark desktop style (GNOME's Adwaita dark), every text at least 4.5:1 on its
// ground and the focus in a colour that reaches 3:1 against it.
QPalette darkPalette();
