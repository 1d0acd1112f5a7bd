# What a program started by the real binary gets, measured as a shell measures it. Forkwise is run
# from a directory reached through a link, with SIGPIPE ignored (libdbus ignores it in Forkwise
# too), an inheritable descriptor 7 and a variable the bus gives a service it starts; then the
# service, started by the bus, opens the window. The program, a bash script, must see no signal
# ignored, so that in it `yes | head -c 1` ends yes by SIGPIPE, in silence, descriptors 0, 1 and 2
# only, a session of its own, the PWD a shell would give it, and no DBUS_STARTER_ variable; the
# service keeps no zombie of it. Then a configured file that no application opens: the start
# fails, says why, and the launch window stays.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/service_common.sh"

# The desktop's applications, for GIO: none, with the system's MIME database.
mkdir -p "$work/data" "$work/real dir" "$work/docs"
ln -s /usr/share/mime "$work/data/mime"
export XDG_DATA_DIRS=$work/data XDG_DATA_HOME=$work/data-home
ln -s "$work/real dir" "$work/link"

# no_zombie_of PID: true when no child of PID has ended without being waited for.
no_zombie_of() {
    local stat line fields
    for stat in /proc/[0-9]*/stat; do
        line=$(cat "$stat" 2>/dev/null) || continue
        read -r -a fields <<< "${line##*) }"
        [ "${fields[1]}" != "$1" ] || [ "${fields[0]}" != Z ] || return 1
    done
}

world=$work/world
cat > "$world" <<SCRIPT
#!/bin/bash
exec > "$work/partial/world"
# Before the shell opens a descriptor of its own: those it has, but the script's. One command with
# no pipe, so that the shell holds no pipe of its own while find looks.
find /proc/\$\$/fd -mindepth 1 -printf '%f %l\n' > "$work/fds"
grep -v " \$(readlink -f "\$0")\\\$" "$work/fds" | cut -d ' ' -f 1 | sort
# A fault may leave yes writing to a file: at most 1 MiB of it.
ulimit -f 2048
grep -E '^Sig(Blk|Ign):' /proc/self/status
tr '\0' '\n' < /proc/\$\$/environ | grep -E '^(PWD|DBUS_STARTER_[A-Z_]*)=' | sort
[ "\$(cd "\$PWD" && pwd -P)" = "\$(pwd -P)" ] && echo "PWD names its directory"
[ "\$(cut -d ' ' -f 6 /proc/\$\$/stat)" = \$\$ ] && echo "a session of its own"
{ yes 2> "$work/yes.err"; echo "yes ended with \$?" > "$work/yes.status"; } | head -c 1 > /dev/null
cat "$work/yes.status" "$work/yes.err"
mv "$work/partial/world" "$work/calls/world"
SCRIPT
chmod 755 "$world"
printf '[TXT]\nWorld=%s\n' "$world" > "$XDG_CONFIG_HOME/Forkwise.INI"

# world_from DIRECTORY PWD EXPECTED-PWD: runs Forkwise in DIRECTORY with that PWD on a file, starts
# the program, and checks what it saw.
world_from() {
    rm -f "$work/calls/"*
    (
        cd "$1" && trap '' PIPE && exec 7< /dev/null &&
            PWD=$2 DBUS_STARTER_ADDRESS=unix:path=/nowhere DBUS_STARTER_BUS_TYPE=session \
                exec "$forkwise" "$work/docs/a.txt"
    ) &
    pid=$!
    if ! wait_for_window Forkwise; then
        fail "no launch window in $1"
        kill "$pid"
        return
    fi
    xdotool key Return
    finish "$pid"
    poll 60 calls_made || { fail "the program did not end, from $1"; return; }
    saw "from $1" "PWD=$3"
}

# saw WHERE PWD-LINE: checks what the program saw.
saw() {
    local expected
    expected=$(printf '0\n1\n2\nSigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n%s\n%s\n%s\n%s' \
        "$2" "PWD names its directory" "a session of its own" "yes ended with 141")
    [ "$(cat "$work/calls/world")" = "$expected" ] || fail "$1 the program saw: $(cat "$work/calls/world")"
}

world_from "$work/link" "$work/link" "$work/link"
# A PWD that names another directory is no PWD for the program.
world_from "$work/link" "$work/docs" "$work/real dir"

# A file that is no program, of a type no application opens.
printf '\x89PNG\r\n\x1a\n' > "$work/picture.png"
printf '[TXT]\nPicture=%s\n' "$work/picture.png" > "$XDG_CONFIG_HOME/Forkwise.INI"
"$forkwise" "$work/docs/a.txt" &
pid=$!
if wait_for_window Forkwise; then
    xdotool key Return
    if poll 60 window_count_is 2; then
        box=$(xdotool search --onlyvisible --name '^Forkwise$' | while read -r id; do
            eval "$(xdotool getwindowgeometry --shell "$id")"
            [ "$WIDTH" -eq 398 ] && [ "$HEIGHT" -eq 158 ] || echo "$id"
        done | head -n 1)
        xdotool windowfocus --sync "$box" 2>/dev/null
        xdotool key Return
        poll 60 window_count_is 1 || fail "the message box stayed"
        has_ended "$pid" && fail "the launch window closed after the failed start"
        wait_for_window Forkwise && xdotool key Escape
    else
        fail "no message box for a file no application opens"
    fi
    finish "$pid"
else
    fail "no launch window for the picture"
    kill "$pid"
fi

# From the service that the bus starts, with the bus's variables, for a file manager's request.
printf '[TXT]\nWorld=%s\n' "$world" > "$XDG_CONFIG_HOME/Forkwise.INI"
start_private_bus 60
rm -f "$work/calls/"*
if open_files '{}' "$work/docs/a.txt" && wait_for_window Forkwise; then
    xdotool key Return
    if poll 60 calls_made; then
        current_service || fail "no service holds the name"
        # The service runs a file manager's programs in the home directory, the bus's HOME.
        saw "from the service" "PWD=$HOME"
        poll 10 no_zombie_of "$service_pid" || fail "the service keeps a zombie"
    else
        fail "the service's program did not end"
    fi
else
    fail "no launch window from the service"
fi

[ "$failures" -eq 0 ]
