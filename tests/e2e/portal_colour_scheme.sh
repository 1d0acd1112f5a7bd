# GNOME's colour scheme through the real settings portal, seen in the X server's pixels: Debian's
# xdg-desktop-portal and its GTK backend on a bus of the script's own, with GNOME's setting
# org.gnome.desktop.interface color-scheme from a keyfile, and `forkwise` on a GNOME desktop
# (XDG_CURRENT_DESKTOP=GNOME). With 'prefer-dark' the launch window is dark (its list's ground dark,
# the list's text at least 4.5:1 on it), and the focus shows: the list's frame, the rings of OK (the
# default button) and Cancel, and the frame of the extension field in the configuration window's
# file-type dialog each reach at least 3:1 against the ground next to them, as measured between
# screenshots with the focus and without it. With 'default' (no preference) the same windows are
# light, and turn dark when GNOME's setting changes to 'prefer-dark' while one is open.
# Skipped (exit code 77) where the portal, its GTK backend or GNOME's settings schema is missing or
# the portal does not answer. FORKWISE_PORTAL_SHOTS=DIR keeps the screenshots in DIR.
source "$(dirname "$0")/common.sh"

contrast=$(dirname "$0")/contrast.py
for program in /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-gtk; do
    if [ ! -x "$program" ]; then
        echo "SKIP: $program is not installed"
        exit 77
    fi
done
if ! grep -qs "name=\"color-scheme\"" /usr/share/glib-2.0/schemas/org.gnome.desktop.interface.gschema.xml; then
    echo "SKIP: GNOME's settings schema with color-scheme (gsettings-desktop-schemas) is not installed"
    exit 77
fi

pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/home"
source "$(dirname "$0")/portal_common.sh"
printf '[FileTypes]\nTypes=TXT\n[TXT]\nText editor=/usr/bin/true\nWriter=/usr/bin/true\nViewer=/usr/bin/true\n' \
    >"$XDG_CONFIG_HOME/Forkwise.INI"
touch "$work/notes.txt"

# The areas measured, in the windows' designed pixels: the launch window's list and buttons and the
# file-type dialog's extension field, each with the 2 pixels around it where a ring is drawn; the
# list's second entry.
launch_size="398 158" list_area=(7 38 253 111) ok_area=(282 50 93 33) cancel_area=(282 94 93 33)
list_text=(11 59 200 17)
dialog_size="233 101" dialog_area=(0 0 233 101) field_area=(166 18 57 29)

# shoot NAME: a screenshot of $window in $work/NAME.ppm (and in the kept shots as KIND-NAME.ppm).
shoot() {
    import -silent -window "$window" -depth 8 "ppm:$work/$1.ppm" 2>/dev/null || return 1
    [ -z "${FORKWISE_PORTAL_SHOTS:-}" ] || cp "$work/$1.ppm" "$FORKWISE_PORTAL_SHOTS/$kind-$1.ppm"
}
# measure ARGUMENTS: contrast.py's figure, "0" where it could not measure.
measure() { python3 "$contrast" "$@" || echo 0; }
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; } # at_least FIGURE LEAST
has_size() { # has_size "WIDTH HEIGHT": true when $window has that size
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH $HEIGHT" = "$1" ]
}
# steady NAME [BEFORE]: true once a screenshot NAME is the same as the one before it, so that the
# window has been drawn and rests, and, with BEFORE, differs from the screenshot BEFORE.
steady() {
    [ ! -e "$work/$1.ppm" ] || mv "$work/$1.ppm" "$work/$1.before.ppm"
    shoot "$1" && cmp -s "$work/$1.ppm" "$work/$1.before.ppm" && ! { [ -n "${2:-}" ] && cmp -s "$work/$1.ppm" "$work/$2.ppm"; }
}
# replied BUS: true once the portal has answered a request to read the colour scheme on BUS: a
# method return to the Read's sender and serial (dbus-monitor's profile: mc serial sender; mr
# serial sender destination reply-serial).
replied() {
    awk -F'\t' '$1 == "mc" && $8 == "Read" { asked[$4 " " $3] = 1 }
                $1 == "mr" && (($5 " " $6) in asked) { found = 1 } END { exit !found }' "$work/monitor-$1"
}
# ground_is DARK|LIGHT PICTURE AREA...: the area's ground is dark (luminance below 0.05) or light (above 0.5).
ground_is() {
    local kind=$1 colour luminance
    shift
    read -r colour luminance <<<"$(measure ground "$@")"
    echo "$kind? ground $colour, luminance $luminance"
    if [ "$kind" = dark ]; then at_least 0.05 "$luminance"; else at_least "$luminance" 0.5; fi
}

# looks DARK|LIGHT NAME AREA...: true once a steady screenshot NAME has a ground of that kind in AREA.
looks() {
    local scheme=$1 name=$2
    shift 2
    steady "$name" && ground_is "$scheme" "$work/$name.ppm" "$@" >/dev/null
}

# check_scheme BUS KIND: the windows of a forkwise on BUS, whose portal states GNOME's scheme; KIND
# is dark or light, what they must be.
check_scheme() {
    local bus=$1 kind=$2 address
    rm -f "$work"/*.ppm
    address=$(cat "$work/bus-$bus")
    dbus-monitor --address "$address" --profile >"$work/monitor-$bus" 2>/dev/null &
    pids+=($!)
    poll 10 grep -q . "$work/monitor-$bus" || fail "no monitor on the $bus bus"
    DBUS_SESSION_BUS_ADDRESS=$address XDG_RUNTIME_DIR=$work/runtime XDG_CURRENT_DESKTOP=GNOME "$forkwise" "$work/notes.txt" &
    local pid=$!
    if ! wait_for_window Forkwise || ! has_size "$launch_size"; then
        fail "$kind: no launch window of its designed size $launch_size"
        kill "$pid"
        return
    fi
    poll 30 replied "$bus" || fail "$kind: the portal did not answer Forkwise's request"
    # The list has the focus as the window appears; Tab gives it to OK, the default button, and
    # then to Cancel, which is the default while it has the focus. Each screenshot is taken once
    # the window has been drawn anew and rests.
    poll 10 looks "$kind" list-focused "${list_text[@]}" || fail "$kind: the launch window's list is not $kind"
    xdotool key Tab
    poll 10 steady ok-focused list-focused || fail "$kind: Tab changed nothing in the launch window"
    xdotool key Tab
    poll 10 steady cancel-focused ok-focused || fail "$kind: the second Tab changed nothing in the launch window"
    ground_is "$kind" "$work/cancel-focused.ppm" "${list_text[@]}" || fail "$kind: the launch window's list is not $kind after the keys"
    if [ "$kind" = dark ]; then
        local text list ok cancel
        text=$(measure text "$work/ok-focused.ppm" "${list_text[@]}")
        list=$(measure indicator "$work/list-focused.ppm" "$work/ok-focused.ppm" "${list_area[@]}")
        ok=$(measure indicator "$work/ok-focused.ppm" "$work/cancel-focused.ppm" "${ok_area[@]}")
        cancel=$(measure indicator "$work/cancel-focused.ppm" "$work/ok-focused.ppm" "${cancel_area[@]}")
        echo "dark: list text $text:1; focus: list frame $list:1, OK's ring $ok:1, Cancel's ring $cancel:1"
        at_least "$text" 4.5 || fail "dark: the list's text reaches $text:1, less than 4.5:1"
        at_least "$list" 3 || fail "dark: the list's focus frame reaches $list:1, less than 3:1"
        at_least "$ok" 3 || fail "dark: OK's focus ring reaches $ok:1, less than 3:1"
        at_least "$cancel" 3 || fail "dark: Cancel's focus ring reaches $cancel:1, less than 3:1"
    fi
    xdotool key Escape
    finish "$pid"

    # The configuration window's file-type dialog: its extension field has the focus as it opens,
    # Tab gives it to OK.
    DBUS_SESSION_BUS_ADDRESS=$address XDG_RUNTIME_DIR=$work/runtime XDG_CURRENT_DESKTOP=GNOME "$forkwise" &
    pid=$!
    if type_into "Forkwise configuration" key alt+a && wait_for_window "Create file type" &&
        has_size "$dialog_size"; then
        poll 10 looks "$kind" field-focused "${dialog_area[@]}" || fail "$kind: the file-type dialog is not $kind"
        xdotool key Tab
        poll 10 steady field-unfocused field-focused || fail "$kind: Tab changed nothing in the file-type dialog"
        ground_is "$kind" "$work/field-unfocused.ppm" "${dialog_area[@]}" || fail "$kind: the file-type dialog is not $kind after the keys"
        if [ "$kind" = dark ]; then
            local field
            field=$(measure indicator "$work/field-focused.ppm" "$work/field-unfocused.ppm" "${field_area[@]}")
            echo "dark: the extension field's focus frame $field:1"
            at_least "$field" 3 || fail "dark: the extension field's focus frame reaches $field:1, less than 3:1"
        else
            # GNOME turns dark while the dialog is open: the portal tells Forkwise, which follows.
            write_settings "$bus" prefer-dark
            poll 10 looks dark turned-dark "${dialog_area[@]}" ||
                fail "light: the file-type dialog stayed light once GNOME preferred dark"
        fi
        xdotool key Escape
        wait_for_window "Forkwise configuration" || fail "$kind: the configuration window is gone"
        xdotool key alt+f
    else
        fail "$kind: no file-type dialog of its designed size $dialog_size"
        kill "$pid"
    fi
    finish "$pid"
}

start_bus dark
start_bus light
if ! start_portal dark prefer-dark || ! start_portal light default; then
    echo "SKIP: the settings portal did not start"
    exit 77
fi
# What the portal answers, as a reader of the report sees it.
echo "The portal's colour scheme: prefer-dark $(read_colour_scheme dark), default $(read_colour_scheme light)"
case $(read_colour_scheme dark) in
    *"uint32 1"*) ;;
    *) fail "the portal does not answer 1 (prefer dark) for GNOME's 'prefer-dark'" ;;
esac
check_scheme dark dark
check_scheme light light

[ "$failures" -eq 0 ] || exit 1
echo "PASS: dark through the portal, with focus indicators of at least 3:1; light without its preference"
