# Shared by the scripts that read Forkwise through the accessibility bus (atspi.sh, orca.sh), which
# source it inside the session bus they started.

# enable_accessibility_bus: marks the session's accessibility bus (at-spi2-core, started on demand)
# enabled, as a screen reader marks it, since only then does Qt report to it; skips (exit code 77)
# where the bus does not start.
enable_accessibility_bus() {
    if ! timeout 20 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
        >/dev/null; then
        echo "SKIP: the accessibility bus did not start"
        exit 77
    fi
}
