# The D-Bus service on Wayland (sway): a window that the request's platform data gives an
# activation token takes the focus with it, as a newly started program's window would. sway is
# set to give the launch windows no focus of their own (while another window, the configuration
# window, has it: sway focuses the only window of a workspace anyway) and to focus a window that
# asks for activation, so that only the token can focus it. The token is a real one of sway's: the one that
# a launch window asks for when it starts a program. Without a token the window stays unfocused.
source "$(dirname "$0")/wayland_common.sh"
source "$(dirname "$0")/service_common.sh"

recorder=$(write_environment_recorder recorder)
printf '[TXT]\nRecorder=%s\n' "$recorder" > "$XDG_CONFIG_HOME/Forkwise.INI"
file="$work/notes.txt"
start_private_bus 60

# A token of sway's, from the program that a launch window of a process of its own starts.
"$forkwise" "$file" &
pid=$!
wait_for_wayland_window Forkwise || fail "no launch window"
keys -k Return
finish "$pid"
poll 60 calls_made || fail "nothing was started"
token=$(sed -n 's/^XDG_ACTIVATION_TOKEN=//p' "$work/calls/"*.env)
[ -n "$token" ] || fail "sway gave no activation token"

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

open_files "{'activation-token': <'$token'>}" "$file" || fail "Open with a token was refused"
poll 60 launch_window_count_is 1 || fail "no window with a token"
poll 10 focused_forkwise_window || fail "the window did not take the focus with the token"
kill "$configuration"
[ "$failures" -eq 0 ]
