# The D-Bus service on Wayland (sway): a window that the request's platform data gives an
# activation token takes the focus with it, as a newly started program's window would: the launch
# window, and the error box for a URI that names no local file; so do the windows of forkwise
# URI and forkwise FILE with the token of their own start, where no service answers. sway is
# set to give the launch windows no focus of their own (while another window, the configuration
# window, has it: sway focuses the only window of a workspace anyway) and to focus a window that
# asks for activation, so that only the token can focus it. The token is a real one of sway's: the one that
# a launch window asks for when it starts a program. Without a token the window stays unfocused.
source "$(dirname "$0")/wayland_common.sh"
source "$(dirname "$0")/service_common.sh"

recorder=$(write_environment_recorder recorder)
printf '[TXT]\nRecorder=%s\n' "$recorder" > "$XDG_CONFIG_HOME/Forkwise.INI"
file="$work/notes.txt"
# GIO's own local files only: the refused URI needs no gvfs daemon.
export GIO_USE_VFS=local
start_private_bus 60

# new_token: sets token to a token of sway's, from the program that a launch window of a process of
# its own starts.
new_token() {
    rm -f "$work/calls/"*
    "$forkwise" "$file" &
    pid=$!
    wait_for_wayland_window Forkwise || fail "no launch window"
    keys -k Return
    finish "$pid"
    poll 60 calls_made || fail "nothing was started"
    token=$(sed -n 's/^XDG_ACTIVATION_TOKEN=//p' "$work/calls/"*.env)
    [ -n "$token" ] || fail "sway gave no activation token"
}
new_token
first_token=$token
refusal_tokens=()
for _ in 1 2 3; do
    new_token
    refusal_tokens+=("$token")
done

"$forkwise" &
configuration=$!
poll 60 found_wayland_window "Forkwise configuration" || fail "no configuration window"
swaymsg "[con_id=$window] focus" >/dev/null
swaymsg "no_focus [app_id=\"$service_name\"]" >/dev/null || fail "sway took no no_focus"
swaymsg 'focus_on_window_activation focus' >/dev/null || fail "sway took no focus_on_window_activation"
focused_forkwise_window() { [ "$(forkwise_windows Forkwise focused)" = True ]; }
launch_window_count_is() { [ "$(forkwise_windows Forkwise | wc -l)" -eq "$1" ]; }

open_files '{}' "$file" || fail "Open without a token was refused"
poll 60 launch_window_count_is 1 || fail "no window without a token"
focused_forkwise_window && fail "the window took the focus without a token"
wait_for_wayland_window Forkwise
keys -k Escape
poll 60 launch_window_count_is 0 || fail "the window without a token stayed"

open_files "{'activation-token': <'$first_token'>}" "$file" || fail "Open with a token was refused"
poll 60 launch_window_count_is 1 || fail "no window with a token"
poll 10 focused_forkwise_window || fail "the window did not take the focus with the token"
wait_for_wayland_window Forkwise
keys -k Escape
poll 60 launch_window_count_is 0 || fail "the window with a token stayed"

# The error box for a URI that names no local file answers the request as the launch window
# would: it takes the focus with the request's token. So do the error box and the launch window of
# forkwise URI started with XDG_ACTIVATION_TOKEN, which no service answers.
uri=sftp://forkwise-test.invalid/home/ann/x.txt
close_box() {
    wait_for_wayland_window Forkwise
    keys -k Return
    poll 60 launch_window_count_is 0 || fail "the error box $1 stayed"
    swaymsg "[pid=$configuration] focus" >/dev/null
}
open_uris '{}' "$uri" || fail "Open of $uri was refused"
poll 60 launch_window_count_is 1 || fail "no error box without a token"
focused_forkwise_window && fail "the error box took the focus without a token"
close_box "without a token"
open_uris "{'activation-token': <'${refusal_tokens[0]}'>}" "$uri" || fail "Open of $uri with a token was refused"
poll 60 launch_window_count_is 1 || fail "no error box with a token"
poll 10 focused_forkwise_window || fail "the service's error box did not take the focus with the token"
close_box "with a token"
current_service && kill "$service_pid"
poll 60 service_is_gone || fail "the service did not end"
XDG_ACTIVATION_TOKEN=${refusal_tokens[1]} "$forkwise" "$uri" 2>/dev/null &
poll 60 launch_window_count_is 1 || fail "no error box for forkwise $uri"
poll 10 focused_forkwise_window || fail "the error box of forkwise $uri did not take the focus with its token"
close_box "of forkwise $uri"
XDG_ACTIVATION_TOKEN=${refusal_tokens[2]} "$forkwise" "$file" &
pid=$!
poll 60 launch_window_count_is 1 || fail "no launch window for forkwise FILE"
poll 10 focused_forkwise_window || fail "the launch window of forkwise FILE did not take the focus with its token"
keys -k Escape
finish "$pid"
kill "$configuration"
[ "$failures" -eq 0 ]
