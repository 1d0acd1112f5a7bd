#pragma once

// Where the D-Bus service of the launch windows answers: its bus names are the desktop entries'
// names (the Desktop Entry Specification's D-Bus activation), its object paths those names as
// paths. File managers open files through the file entry's, the menu opens the configuration
// window through the menu entry's, the application's own id.
namespace service {

inline constexpr const char* BusName = "io.github.forkwise.Forkwise.Open";
inline constexpr const char* ObjectPath = "/io/github/forkwise/Forkwise/Open";
inline constexpr const char* MenuBusName = "io.github.forkwise.Forkwise";
inline constexpr const char* MenuObjectPath = "/io/github/forkwise/Forkwise";
inline constexpr const char* Interface = "org.freedesktop.Application";
// The error of a request whose windows would not be the ones its requester would open itself
// (another display, association file, language or look): the requester opens them.
inline constexpr const char* OtherWorldError = "io.github.forkwise.Forkwise.Error.OtherWorld";

} // namespace service
