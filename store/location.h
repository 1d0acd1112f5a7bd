#pragma once

#include <QString>

// The association file's bare name, used in every message about it.
inline constexpr const char* AssocFileName = "Forkwise.INI";

// $XDG_CONFIG_HOME/Forkwise.INI, with XDG_CONFIG_HOME defaulting to ~/.config.
QString associationFilePath();
