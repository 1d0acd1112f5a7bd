# The D-Bus service on Wayland (sway): a window that the request's platform data gives an
# activation token takes the focus with it, as a newly started program's window would: the launch
# window, also where a launcher older than "activation-token" passes the token as its start-up id,
# the error box for a URI that names no local file, and the configuration window that Activate
# opens inside the service; so do the windows of forkwise URI and forkwise FILE with the token of
# their own start, where no service answers. sway is set to give Forkwise's new windows no focus of
# their own (while another window, a configuration window of a process of its own, has it: sway
# focuses the only window of a workspace anyway) and to focus a window that asks for activation, so
# that only the token can focus it. Each token is a real one of sway's: the one that a launch window
# asks for when it starts a program. Without a token a window stays unfocused.
source "$(dirname "$0")/wayland_common.sh"
source "$(dirname "$0")/service_common.sh"

recorder=$(write_environment_recorder recorder)
printf '[TXT]\nRecorder=%s\n' "$recorder" > "$XDG_CONFIG_HOME/Forkwise.INI"
file="$work/notes.txt"
# GIO's own local files only: the refused URI needs no gvfs daemon.
export GIO_USE_VFS=local
start_private_bus 60

# new_token: sets token to a token of sway's, from the program that a launch window of a process of
# its own (with no session bus, so that no running service answers) starts; the configuration
# window, once there, has the focus again. Each token is made right before its use: sway drops a
# token that is not used within 30 s.
new_token() {
    rm -f "$work/calls/"*
    DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus "$forkwise" "$file" &
    pid=$!
    wait_for_wayland_window Forkwise || fail "no launch window"
    keys -k Return
    finish "$pid"
    poll 60 calls_made || fail "nothing was started"
    token=$(sed -n 's/^XDG_ACTIVATION_TOKEN=//p' "$work/calls/"*.env)
    [ -n "$token" ] || fail "sway gave no activation token"
    [ -z "${configuration:-}" ] || swaymsg "[pid=$configuration] focus" >/dev/null
}

# No service runs yet: this configuration window is a process of its own.
"$forkwise" &
configuration=$!
poll 60 found_wayland_window "Forkwise configuration" || fail "no configuration window"
swaymsg "[con_id=$window] focus" >/dev/null
for app_id in "$service_name" "$menu_name"; do
    swaymsg "no_focus [app_id=\"$app_id\"]" >/dev/null || fail "sway took no no_focus"
done
swaymsg 'focus_on_window_activation focus' >/dev/null || fail "sway took no focus_on_window_activation"
focused_forkwise_window() { [ "$(forkwise_windows "${1:-Forkwise}" focused)" = True ]; }
launch_window_count_is() { [ "$(forkwise_windows Forkwise | wc -l)" -eq "$1" ]; }
# close_launch_window WHAT KEY: KEY in the launch window (or box), which then goes; the
# configuration window has the focus again.
close_launch_window() {
    wait_for_wayland_window Forkwise
    keys -k "$2"
    poll 60 launch_window_count_is 0 || fail "the window $1 stayed"
    swaymsg "[pid=$configuration] focus" >/dev/null
}

open_files '{}' "$file" || fail "Open without a token was refused"
poll 60 launch_window_count_is 1 || fail "no window without a token"
focused_forkwise_window && fail "the window took the focus without a token"
close_launch_window "without a token" Escape

new_token
open_files "{'activation-token': <'$token'>}" "$file" || fail "Open with a token was refused"
poll 60 launch_window_count_is 1 || fail "no window with a token"
poll 10 focused_forkwise_window || fail "the window did not take the focus with the token"
close_launch_window "with a token" Escape

new_token
open_files "{'desktop-startup-id': <'$token'>}" "$file" || fail "Open with a start-up id was refused"
poll 60 launch_window_count_is 1 || fail "no window with a start-up id"
poll 10 focused_forkwise_window || fail "the window did not take the focus with the token passed as its start-up id"
close_launch_window "with a start-up id" Escape

# Activate, as a menu asks for the configuration window: it opens in the service, as the menu
# entry's window (its app id), and takes the focus with the token.
current_service || fail "no service"
new_token
gdbus call --session --dest "$menu_name" --object-path "$menu_path" --method org.freedesktop.Application.Activate \
    "{'activation-token': <'$token'>}" >/dev/null || fail "Activate was refused"
# The app id of each configuration window that the service shows, one a line.
service_configuration_app_ids() {
    sway_nodes 'node.get("pid") == int(args[0]) and node.get("name") == "Forkwise configuration"' \
        'node.get("app_id")' "$service_pid"
}
in_service() { [ -n "$(service_configuration_app_ids)" ]; }
poll 60 in_service || fail "no configuration window in the service: $(forkwise_windows "Forkwise configuration" pid | xargs)"
[ "$(service_configuration_app_ids)" = "$menu_name" ] ||
    fail "the service's configuration window belongs to '$(service_configuration_app_ids)', not to the menu entry"
focused_pid() { sway_nodes 'node.get("focused")' 'node.get("pid")' | xargs; }
service_focused() { [ "$(focused_pid)" = "$service_pid" ]; }
poll 10 service_focused || fail "the service's configuration window did not take the focus with the token (focused: $(focused_pid))"
keys -M alt -k f -m alt
no_service_configuration() { [ -z "$(service_configuration_app_ids)" ]; }
poll 60 no_service_configuration || fail "the service's configuration window stayed"
swaymsg "[pid=$configuration] focus" >/dev/null

# The error box for a URI that names no local file answers the request as the launch window
# would: it takes the focus with the request's token. So do the error box and the launch window of
# forkwise URI started with XDG_ACTIVATION_TOKEN, which no service answers.
uri=sftp://forkwise-test.invalid/home/ann/x.txt
open_uris '{}' "$uri" || fail "Open of $uri was refused"
poll 60 launch_window_count_is 1 || fail "no error box without a token"
focused_forkwise_window && fail "the error box took the focus without a token"
close_launch_window "(the error box) without a token" Return
new_token
open_uris "{'activation-token': <'$token'>}" "$uri" || fail "Open of $uri with a token was refused"
poll 60 launch_window_count_is 1 || fail "no error box with a token"
poll 10 focused_forkwise_window || fail "the service's error box did not take the focus with the token"
close_launch_window "(the error box) with a token" Return
current_service && kill "$service_pid"
poll 60 service_is_gone || fail "the service did not end"
new_token
XDG_ACTIVATION_TOKEN=$token "$forkwise" "$uri" 2>/dev/null &
poll 60 launch_window_count_is 1 || fail "no error box for forkwise $uri"
poll 10 focused_forkwise_window || fail "the error box of forkwise $uri did not take the focus with its token"
close_launch_window "(the error box) of forkwise $uri" Return
new_token
XDG_ACTIVATION_TOKEN=$token "$forkwise" "$file" &
pid=$!
poll 60 launch_window_count_is 1 || fail "no launch window for forkwise FILE"
poll 10 focused_forkwise_window || fail "the launch window of forkwise FILE did not take the focus with its token"
keys -k Escape
finish "$pid"
kill "$configuration"
[ "$failures" -eq 0 ]
