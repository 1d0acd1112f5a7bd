#pragma once

#include <QString>

// The association file's bare name, used in every message about it.
inline constexpr const char* AssocFileName = "Forkwise.INI";

// $HOME, or when it is unset or empty the user's home directory from the password database.
QString homeDirectory();

// $XDG_CONFIG_HOME/Forkwise.INI, with XDG_CONFIG_HOME defaulting to ~/.config.
QString associationFilePath();
