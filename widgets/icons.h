#pragma once

#include <QIcon>

// The application's two icons, each drawn at 32 × 32 and 16 × 16 in 16 colours.

// The application's own icon, which the launch window carries too.
QIcon mainIcon();
// The icon meant for the files that are opened through Forkwise.
QIcon fileIcon();
