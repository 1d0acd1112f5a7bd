#pragma once

// Where the D-Bus service of the launch windows answers: its bus name is the file entry's name
// (the Desktop Entry Specification's D-Bus activation), its object path that name as a path.
namespace service {

inline constexpr const char* BusName = "io.github.forkwise.Forkwise.Open";
inline constexpr const char* ObjectPath = "/io/github/forkwise/Forkwise/Open";
inline constexpr const char* Interface = "org.freedesktop.Application";
// The platform-data keys under which `forkwise FILE` passes on its world: its working directory
// (bytes), its environment (an array of "NAME=value" bytes) and its file mode creation mask.
inline constexpr const char* WorkingDirectoryKey = "cwd";
inline constexpr const char* EnvironmentKey = "environ";
inline constexpr const char* UmaskKey = "umask";
// The error of a request whose windows would not be the ones its requester would open itself
// (another display, association file, language or look): the requester opens them.
inline constexpr const char* OtherWorldError = "io.github.forkwise.Forkwise.Error.OtherWorld";

} // namespace service
