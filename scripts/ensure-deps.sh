#!/usr/bin/env bash
# Installs the Debian packages that building, running or testing Forkwise needs, when missing.
# Usage: scripts/ensure-deps.sh run|package|test|bench|docs
#        scripts/ensure-deps.sh --list run|package|test|bench|docs   prints the packages, one a line
# scripts/check-deps.py checks that these lists provide every command the scripts and tests call.
set -euo pipefail

build_packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation)
# fontconfig's headers, for the start-up that sets it up while the application is made.
fontwarmup_build_packages=(libfontconfig-dev)
build_packages+=("${fontwarmup_build_packages[@]}")
# GLib's GIO: the desktop's own answers about file types and their default programs.
build_packages+=(libglib2.0-dev)
# libdbus's headers, for `forkwise FILE` handing its file to a running service before Qt starts;
# Qt's D-Bus module comes with qt6-base-dev.
service_build_packages=(libdbus-1-dev)
build_packages+=("${service_build_packages[@]}")
# Qt Linguist: lrelease and lupdate (qt6-l10n-tools) and their CMake functions (qt6-tools-dev), and
# Qt's own translations of its buttons and dialogs, loaded beside Forkwise's.
build_packages+=(qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
# libxcb's header, for the calls that read who has the keyboard on X (from Qt's own libxcb).
build_packages+=(libxcb1-dev)
# Building the Debian package: cpack reads the program's library needs with dpkg-shlibdeps, and
# finds the files to read with file.
package_packages=(dpkg-dev file)
test_packages=(xvfb xauth xdotool x11-utils libbenchmark-dev libxcb1-dev clang libclang-rt-14-dev
               desktop-file-utils appstream man-db util-linux git "${package_packages[@]}")
# The screen reader's view: a session bus, the accessibility bus, a window manager, a pyatspi client.
atspi_packages=(dbus-daemon at-spi2-core openbox python3 python3-pyatspi python3-gi)
# What a screen reader says: Orca, run with a speech server of the tests' own that says nothing.
atspi_packages+=(orca)
test_packages+=("${atspi_packages[@]}")
# Qt's SVG icon engine and image plugin, for the desktop entries' SVG icons in the pickers' tests.
test_packages+=(libqt6svg6)
# The package check, and the desktop's own clients of the Open With registration.
package_test_packages=(lintian xdg-utils libglib2.0-bin)
# More clients of the registration: KDE's ktraderclient5 (kde-cli-tools) and the service cache it
# reads (kbuildsycoca5, libkf5service-bin), Thunar for trying files without a local path by hand.
package_test_packages+=(kde-cli-tools libkf5service-bin thunar)
test_packages+=("${package_test_packages[@]}")
# A desktop font larger than the windows' own text: qt6ct's platform theme reads it from its
# qt6ct.conf; ImageMagick keeps screenshots of the windows drawn at it.
test_packages+=(qt6ct imagemagick)
# The D-Bus service's tests and benchmark: a session bus of their own, and gdbus (libglib2.0-bin)
# as the file manager's request, or GIO from Python (python3-gi) for one too large for a command line.
test_packages+=(dbus-daemon libglib2.0-bin python3-gi)
# Files on gvfs mounts: its daemons (gvfs, gvfs-daemons), the archive backend (gvfs-backends) and
# gvfsd-fuse (gvfs-fuse, which brings fusermount3), which gives a mounted file its local path.
test_packages+=(gvfs gvfs-daemons gvfs-backends gvfs-fuse)
# The start-up notification messages that X clients broadcast, read by a python3-xlib listener.
test_packages+=(python3-xlib)
# The settings portal of a GNOME-like desktop, answering with GNOME's colour scheme from its schema,
# for the colour scheme's test (which watches Forkwise's request with dbus-monitor) and benchmark.
test_packages+=(xdg-desktop-portal xdg-desktop-portal-gtk gsettings-desktop-schemas dbus-bin)
# The start-up benchmark's peers (rofi the quickest), the session bus a desktop gives them, and
# gdbus for a file manager's request to the ready service.
bench_packages=(zenity yad dbus-daemon rofi libglib2.0-bin)
# Wayland: xdg-activation spoken over Qt's own connection (build); Qt's Wayland platform and a
# headless sway, driven by wtype and read by grim (tests); the desktop's usual fonts, and weston and
# mutter, compositors that leave decorations to the client (benchmark and screenshots).
wayland_build_packages=(pkg-config libwayland-dev wayland-protocols qt6-base-private-dev)
wayland_test_packages=(qt6-wayland sway wtype grim python3)
wayland_bench_packages=(fonts-noto-core fonts-noto-cjk weston mutter)
# Title bars drawn by the client: weston and mutter (nested in Xvfb) for the end-to-end check,
# ImageMagick to read their screens back.
client_decoration_test_packages=(weston mutter xvfb imagemagick)
wayland_test_packages+=("${client_decoration_test_packages[@]}")
# The documentation's screenshots: a private X server, a small window manager for the frames, the capture.
docs_packages=(xvfb xdotool x11-utils openbox imagemagick)

list=false
if [ "${1:-}" = --list ]; then
    list=true
    shift
fi

case "${1:-run}" in
    run) wanted=("${build_packages[@]}" "${wayland_build_packages[@]}") ;;
    package) wanted=("${build_packages[@]}" "${wayland_build_packages[@]}" "${package_packages[@]}") ;;
    test) wanted=("${build_packages[@]}" "${wayland_build_packages[@]}" "${test_packages[@]}"
                  "${wayland_test_packages[@]}") ;;
    bench) wanted=("${build_packages[@]}" "${wayland_build_packages[@]}" "${test_packages[@]}"
                   "${wayland_test_packages[@]}" "${bench_packages[@]}" "${wayland_bench_packages[@]}") ;;
    docs) wanted=("${build_packages[@]}" "${wayland_build_packages[@]}" "${docs_packages[@]}") ;;
    *) echo "usage: $0 [--list] run|package|test|bench|docs" >&2; exit 2 ;;
esac
if $list; then
    printf '%s\n' "${wanted[@]}" | sort -u
    exit 0
fi

missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "$0: installing needs root: run this as root, or install sudo" >&2; exit 1; }
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
