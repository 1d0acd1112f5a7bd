#!/usr/bin/env bash
# Makes the documentation's screenshots again: starts Forkwise on a private X server with a sample
# association file, drives it with xdotool and captures the launch window, the configuration
# window and the application dialog into docs/screenshots/: in the default colours, and in KDE's
# Breeze Dark and a high-contrast colour scheme (read by Qt's KDE theme from kdeglobals), those
# without the window frame (NAME-breeze-dark.png, NAME-high-contrast.png), as test_contrast
# measures them; and the configuration window and the application dialog again in German.
# Usage: scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

scripts/ensure-deps.sh docs
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target forkwise >/dev/null
forkwise=$repo/build/forkwise
out=$repo/docs/screenshots
mkdir -p "$out"

# A fixed name keeps the path the application dialog shows the same from one run to the next.
work=/tmp/forkwise-screenshots
mkdir -m 700 "$work" 2>/dev/null || work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

die() {
    echo "screenshots.sh: $*" >&2
    exit 1
}

# poll SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds or time is up.
poll() {
    local tries=$(($1 * 10))
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

has_content() { [ -s "$1" ]; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The X server writes the display number it chose, which is free, once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
poll 30 has_content "$work/display" || die "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

mkdir -p "$work/openbox"
XDG_CONFIG_HOME=$work/openbox openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
poll 30 wm_running || die "openbox did not start: $(cat "$work/openbox.log")"

# Programs to pick from: stand-ins named like real ones, which do nothing.
programs=$work/Applications
mkdir -p "$programs"
for name in gedit kate libreoffice firefox gimp; do
    printf '#!/bin/sh\nexit 0\n' >"$programs/$name"
    chmod 755 "$programs/$name"
done

export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb LANG=C.UTF-8
mkdir -p "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/Forkwise.INI" <<EOF
[FileTypes]
Types=TXTHTMPNG
[TXT]
Text editor=$programs/gedit
Kate=$programs/kate
Writer=$programs/libreoffice
[HTM]
Firefox=$programs/firefox
Text editor=$programs/gedit
[PNG]
GIMP=$programs/gimp
Firefox=$programs/firefox
EOF
touch "$work/notes.txt"

# wait_window TITLE-REGEX: prints the id of the first visible window whose title matches, once
# one is up. A search fails when a window closes while xdotool reads it, so it is polled.
found_window() {
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
wait_window() { poll 30 found_window "$1" && echo "$window"; }

# capture WINDOW FILE [-frame]: captures the window (with its frame for -frame) once two captures
# in a row are equal, so that the picture is the finished paint.
capture() {
    local previous=$work/previous.png current=$work/current.png tries=50 frame=(${3:-})
    import -silent "${frame[@]}" -window "$1" "$previous"
    while :; do
        sleep 0.2
        import -silent "${frame[@]}" -window "$1" "$current"
        cmp -s "$previous" "$current" && break
        mv "$current" "$previous"
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || die "window $1 did not settle"
    done
    # Written without a time stamp, so that an unchanged picture makes an unchanged file.
    convert "$current" -strip "$2"
    echo "wrote ${2#"$repo"/}"
}

has_ended() { ! kill -0 "$1" 2>/dev/null; }

# finish PID: lets Forkwise end by itself, else ends it.
finish() {
    if ! poll 10 has_ended "$1"; then
        echo "screenshots.sh: Forkwise did not end by itself" >&2
        kill "$1" 2>/dev/null || true
    fi
    wait "$1" 2>/dev/null || true
}

# The pickers of the application dialog open in the working directory.
cd "$programs"

# shoot SUFFIX FRAME: the three pictures, named with SUFFIX, with the window frame when FRAME is -frame.
shoot() {
    local suffix=$1 frame=$2
    "$forkwise" "$work/notes.txt" &
    pid=$!
    pids+=("$pid")
    window=$(wait_window '^Forkwise$') || die "no launch window"
    capture "$window" "$out/launch-window$suffix.png" "$frame"
    xdotool windowfocus --sync "$window" key Escape
    finish "$pid"

    "$forkwise" &
    pid=$!
    pids+=("$pid")
    window=$(wait_window '^Forkwise configuration') || die "no configuration window"
    capture "$window" "$out/configuration-window$suffix.png" "$frame"
    xdotool windowfocus --sync "$window" key alt+d
    dialog=$(wait_window '^Application') || die "no application dialog"
    # A name typed, and the program file picked in the file list.
    xdotool windowfocus --sync "$dialog" type --delay 20 'Kate'
    xdotool key Tab Home Down Down Down
    capture "$dialog" "$out/application-dialog$suffix.png" "$frame"
    xdotool key Escape
    poll 10 dialog_closed || die "the application dialog stayed open"
    xdotool windowfocus --sync "$window" key alt+f
    finish "$pid"
}

dialog_closed() { ! xdotool search --onlyvisible --name '^Application' >/dev/null; }

# kdeglobals SCHEME: the colours of a KDE colour scheme, for Qt's KDE theme.
kdeglobals() {
    local window view button selection
    case $1 in
        breeze-dark) window="32,35,38 252,252,252" view="27,30,32 252,252,252"
                     button="41,44,48 252,252,252" selection="61,174,233 252,252,252" ;;
        high-contrast) window="0,0,0 255,255,255" view="0,0,0 255,255,255"
                       button="0,0,0 255,255,255" selection="255,255,0 0,0,0" ;;
    esac
    local group colours
    for group in Window View Button Selection Tooltip; do
        case $group in
            Window) colours=$window ;; View) colours=$view ;; Button) colours=$button ;;
            Selection) colours=$selection ;; Tooltip) colours=$button ;;
        esac
        printf '[Colors:%s]\nBackgroundNormal=%s\nBackgroundAlternate=%s\nForegroundNormal=%s\n\n' \
            "$group" "${colours% *}" "${colours% *}" "${colours#* }"
    done
}

shoot "" -frame
for scheme in breeze-dark high-contrast; do
    kdeglobals "$scheme" >"$XDG_CONFIG_HOME/kdeglobals"
    XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 shoot "-$scheme" ""
done
rm -f "$XDG_CONFIG_HOME/kdeglobals"

# The same two windows in German, the longest of the translations.
LANG=de_DE.UTF-8 "$forkwise" &
pid=$!
pids+=("$pid")
window=$(wait_window '^Forkwise-Konfiguration') || die "no German configuration window"
capture "$window" "$out/configuration-window-de.png" -frame
xdotool windowfocus --sync "$window" key alt+z
dialog=$(wait_window '^Anwendung') || die "no German application dialog"
xdotool windowfocus --sync "$dialog" type --delay 20 'Kate'
xdotool key Tab Home Down Down Down
capture "$dialog" "$out/application-dialog-de.png" -frame
xdotool key Escape
german_dialog_closed() { ! xdotool search --onlyvisible --name '^Anwendung' >/dev/null; }
poll 10 german_dialog_closed || die "the German application dialog stayed open"
xdotool windowfocus --sync "$window" key alt+a
finish "$pid"
