#pragma once

#include <QString>

// The association file's bare name, used in every message about it.
inline constexpr const char* AssocFileName = "Forkwise.INI";

// $HOME, or when it is unset or empty the user's home directory from the password database.
QString homeDirectory();

// The XDG base directory that the environment variable `variable` names, or `homeRelative` under
// the home directory where it is unset, empty or relative (the base directory rules ignore a
// relative path).
QString baseDirectory(const char* variable, const char* homeRelative);
// $XDG_CONFIG_HOME, by default ~/.config; $XDG_DATA_HOME, by default ~/.local/share.
QString configHome();
QString dataHome();

// $XDG_CONFIG_HOME/Forkwise.INI, with XDG_CONFIG_HOME defaulting to ~/.config.
QString associationFilePath();
