# Open With, seen by the desktop's own clients: after a type is added in the configuration window
# (keys only), gio lists Forkwise's file entry for the type's MIME types, and neither gio nor
# xdg-mime reports another default than before; after the type is removed, Forkwise is listed no
# more and the defaults are still the same. text/plain has a default only through the handlers'
# desktop entries, text/html one named by the user.
source "$(dirname "$0")/common.sh"
forkwise=$(realpath "$forkwise")   # started from another directory below

for client in gio xdg-mime update-desktop-database; do
    command -v "$client" >/dev/null || { echo "SKIP: $client is not installed"; exit 77; }
done

entry=$(dirname "$forkwise")/data/io.github.forkwise.Forkwise.Open.desktop
[ -f "$entry" ] || { echo "FAIL: no built file entry at $entry" >&2; exit 1; }
mkdir -p "$work/sys/applications" "$work/data/applications"
cp "$entry" "$work/sys/applications/"
printf '[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %%f\nMimeType=text/plain;text/html;\n' \
    > "$work/sys/applications/viewer-test.desktop"
printf '[Desktop Entry]\nType=Application\nName=Browser\nExec=true %%u\nMimeType=text/html;\n' \
    > "$work/sys/applications/browser-test.desktop"
update-desktop-database "$work/sys/applications"
# The entry's Exec names forkwise, which GIO looks for on the PATH, as it finds it when installed.
export PATH=$(dirname "$forkwise"):$PATH
# The system's data directory stays, for the MIME database; the test's own entries come first.
export XDG_DATA_HOME=$work/data XDG_DATA_DIRS=$work/sys:/usr/local/share:/usr/share
export XDG_CONFIG_DIRS=$work/etc XDG_CURRENT_DESKTOP=X-Test HOME=$work
unset DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
xdg-mime default browser-test.desktop text/html
cp "$XDG_CONFIG_HOME/mimeapps.list" "$work/user-list-before"

mime_types=(text/plain text/html)
gio_default() { gio mime "$1" | sed -n '1s/^Default application for .*: //p'; }
gio_lists_forkwise() { gio mime "$1" | sed -n '/^Registered applications:/,/^Recommended/p' | grep -qx $'\tio.github.forkwise.Forkwise.Open.desktop'; }
defaults() {
    local type
    for type in "${mime_types[@]}"; do
        echo "$type gio=$(gio_default "$type") xdg-mime=$(xdg-mime query default "$type")"
    done
}
before=$(defaults)
echo "$before"
for type in "${mime_types[@]}"; do
    ! gio_lists_forkwise "$type" || fail "Forkwise is listed for $type before any type is configured"
done

configure_in_programs
add_type_with_program txt Recorder recorder
poll 60 grep -qs 'io.github.forkwise.Forkwise.Open.desktop' "$XDG_CONFIG_HOME/mimeapps.list" || fail "TXT was not registered"
# HTM, copied from TXT: page.html is of the type HTM.
type_into "Forkwise configuration" key alt+c
type_into "Copy file type" type "htm" || fail "no copy dialog"
xdotool key Return
poll 60 grep -qs '^text/html=.*io.github.forkwise.Forkwise.Open.desktop' "$XDG_CONFIG_HOME/mimeapps.list" || fail "HTM was not registered"
for type in "${mime_types[@]}"; do
    gio_lists_forkwise "$type" || fail "gio does not list Forkwise for $type: $(gio mime "$type")"
done
after_adding=$(defaults)
[ "$after_adding" = "$before" ] || fail "adding changed the defaults: $after_adding"

# Remove both types, each after its confirmation: HTM, the one selected, then TXT.
registered() { grep -qs "^$1=.*io.github.forkwise.Forkwise.Open.desktop" "$XDG_CONFIG_HOME/mimeapps.list"; }
for type in text/html text/plain; do
    type_into "Forkwise configuration" key alt+r
    type_into "Confirmation" key alt+y || fail "no confirmation"
    poll 60 eval "! registered $type" || fail "$type stayed registered: $(cat "$XDG_CONFIG_HOME/mimeapps.list")"
done
type_into "Forkwise configuration" key alt+f
finish "$pid"
for type in "${mime_types[@]}"; do
    ! gio_lists_forkwise "$type" || fail "gio still lists Forkwise for $type"
done
after_removing=$(defaults)
[ "$after_removing" = "$before" ] || fail "removing changed the defaults: $after_removing"
# The user's own line is there as it was.
grep -qx 'text/html=browser-test.desktop' "$XDG_CONFIG_HOME/mimeapps.list" ||
    fail "the user's default line changed: $(cat "$XDG_CONFIG_HOME/mimeapps.list")"
echo "final list:"; cat "$XDG_CONFIG_HOME/mimeapps.list"
[ "$failures" -eq 0 ]
