# The desktop's settings portal on session buses of a script's own: Debian's xdg-desktop-portal
# with its GTK backend, answering with GNOME's colour scheme from a keyfile of GNOME's settings
# (GSETTINGS_BACKEND=keyfile). Sourced by scripts that set $work (a private folder, with the
# folders runtime and home in it) and an array pids, whose processes they end on exit.

# Session buses that start nothing on demand (a standard one would start the installed portal at
# the first request), or, with a SERVICE_DIRECTORY, one that starts what its service files name.
write_bus_config() { # write_bus_config FILE [SERVICE_DIRECTORY]
    cat >"$1" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  ${2:+<servicedir>$2</servicedir>}
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
}
write_bus_config "$work/bus.conf"
# The environment the portal runs in: the display, the desktop, GNOME's settings from a file of their own.
portal_environment() { # portal_environment BUS
    echo PATH="$PATH" HOME="$work/home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$work/settings-$1"
}
write_settings() { # write_settings BUS SCHEME: GNOME's colour scheme SCHEME for the portal on BUS
    mkdir -p "$work/settings-$1/glib-2.0/settings"
    printf "[org/gnome/desktop/interface]\ncolor-scheme='%s'\n" "$2" >"$work/settings-$1/glib-2.0/settings/keyfile"
}
start_bus() { # start_bus NAME [CONFIG]: a bus of its own, its address in $work/bus-NAME
    # shellcheck disable=SC2046 # the environment's words
    env -i $(portal_environment "$1") dbus-daemon --config-file="${2:-$work/bus.conf}" --fork --nopidfile \
        --print-address=3 --print-pid=4 3>"$work/bus-$1" 4>"$work/bus-pid-$1"
    pids+=("$(cat "$work/bus-pid-$1")")
}
read_colour_scheme() { # read_colour_scheme BUS: the portal's answer, as gdbus prints it
    DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus-$1") gdbus call --session --dest org.freedesktop.portal.Desktop \
        --object-path /org/freedesktop/portal/desktop --method org.freedesktop.portal.Settings.Read \
        org.freedesktop.appearance color-scheme 2>/dev/null
}
# start_portal BUS SCHEME: the portal with its GTK backend on BUS, GNOME's colour scheme SCHEME;
# returns once the portal answers, or fails with the portal's last words when it does not.
start_portal() {
    write_settings "$1" "$2"
    local program
    for program in /usr/libexec/xdg-desktop-portal-gtk /usr/libexec/xdg-desktop-portal; do
        # shellcheck disable=SC2046 # the environment's words
        env -i $(portal_environment "$1") DBUS_SESSION_BUS_ADDRESS="$(cat "$work/bus-$1")" "$program" \
            >>"$work/portal.log" 2>&1 &
        pids+=($!)
    done
    for _ in $(seq 100); do
        read_colour_scheme "$1" >/dev/null && return 0
        sleep 0.1
    done
    echo "the portal on the $1 bus did not answer:" >&2
    tail -n 20 "$work/portal.log" >&2
    return 1
}
# end_bus BUS: ends the bus and the portal it started, each by its process id.
end_bus() {
    local name pid
    for name in org.freedesktop.portal.Desktop org.freedesktop.impl.portal.desktop.gtk; do
        pid=$(DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus-$1") gdbus call --session --dest org.freedesktop.DBus \
            --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" \
            2>/dev/null | sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    kill "$(cat "$work/bus-pid-$1")" 2>/dev/null || true
}
