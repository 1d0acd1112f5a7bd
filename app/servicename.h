#pragma once

// Where the D-Bus service of the launch windows answers: its bus name is the file entry's name
// (the Desktop Entry Specification's D-Bus activation), its object path that name as a path.
namespace service {

inline constexpr const char* BusName = "io.github.forkwise.Forkwise.Open";
inline constexpr const char* ObjectPath = "/io/github/forkwise/Forkwise/Open";
inline constexpr const char* Interface = "org.freedesktop.Application";
// The platform-data key under which `forkwise FILE` passes on its working directory, as bytes.
inline constexpr const char* WorkingDirectoryKey = "cwd";

} // namespace service
