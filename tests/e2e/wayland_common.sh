# Shared by the Wayland end-to-end scripts (run through sway.sh), on top of common.sh: windows are
# found through sway's IPC, keys typed with wtype.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
export QT_QPA_PLATFORM=wayland

# sway_nodes CONDITION OUTPUT [ARGUMENT...]: for each node of sway's tree (windows and their
# containers) for which the Python expression CONDITION over `node` (and `args`, the ARGUMENTs)
# holds, prints the expression OUTPUT, one a line.
sway_nodes() {
    swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
# In brackets, an expression may run over several lines.
condition, output, args = "(%s)" % sys.argv[1], "(%s)" % sys.argv[2], sys.argv[3:]
def walk(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk(child)
for node in walk(json.load(sys.stdin)):
    if eval(condition):
        print(eval(output))
' "$@"
}

# forkwise_windows [TITLE [FIELD]]: "<con_id> <width>x<height>" (or sway's FIELD, such as app_id)
# of each of Forkwise's windows (with that title, if one is given) that sway shows, one a line. The
# configuration window belongs to the menu entry (app id io.github.forkwise.Forkwise), the launch
# window to the file entry (io.github.forkwise.Forkwise.Open).
forkwise_windows() {
    sway_nodes 'node.get("app_id") in ("io.github.forkwise.Forkwise", "io.github.forkwise.Forkwise.Open") and
        (not args[0] or node.get("name") == args[0])' \
        'node.get(args[1]) if args[1] else "%d %dx%d" % (node["id"], node["geometry"]["width"], node["geometry"]["height"])' \
        "${1:-}" "${2:-}"
}
wayland_window_count_is() { [ "$(forkwise_windows | wc -l)" -eq "$1" ]; }
found_wayland_window() {
    window=$(forkwise_windows "$1" | head -n 1 | cut -d' ' -f1)
    [ -n "$window" ]
}

# wait_for_wayland_window TITLE: sets window to the con id of Forkwise's window with that title,
# once sway shows it, and gives it the focus.
wait_for_wayland_window() {
    poll 60 found_wayland_window "$1" || return 1
    swaymsg "[con_id=$window] focus" >/dev/null
}

# keys WTYPE-ARGUMENTS...: types into the focused window. Each wtype brings a new virtual keyboard,
# which the client binds only once sway announces it: the pause gives it that time.
keys() { wtype -s 400 "$@"; }

# write_environment_recorder NAME: like write_recorder, and it also writes its environment, one
# variable a line, to calls/NAME.<pid>.env, in place before its arguments; prints its path.
write_environment_recorder() {
    local path=$work/$1
    cat > "$path" <<RECORDER
#!/bin/sh
part=$work/partial/$1.\$\$
env > "\$part.env" && printf '%s\\0' "\$@" > "\$part" &&
    mv "\$part.env" "$work/calls/$1.\$\$.env" && mv "\$part" "$work/calls/$1.\$\$"
RECORDER
    chmod 755 "$path"
    echo "$path"
}
