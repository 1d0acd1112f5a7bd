# Open With, seen by the desktop's own clients: on a fresh home for each row of the matrix below,
# the default program of a type as gio, xdg-mime and KDE's ktraderclient5 report it is the same
# before and after a file type of it is added, copied and removed (with --update-open-with, the
# registration the configuration window's actions run; the window itself is driven by keys at the
# end). Where a type had no program at all, Forkwise, then its only program, may become the default
# and is none again once the type is removed. Also: opening the configuration window and finishing
# leaves mimeapps.list byte for byte and its time stamp as they were, no lock file stays in the
# configuration directory, and a URI that names no local file never opens the configuration window.
source "$(dirname "$0")/common.sh"
forkwise=$(realpath "$forkwise")

for client in gio xdg-mime update-desktop-database ktraderclient5 kbuildsycoca5; do
    command -v "$client" >/dev/null || { echo "SKIP: $client is not installed"; exit 77; }
done
built_entry=$(dirname "$forkwise")/data/io.github.forkwise.Forkwise.Open.desktop
[ -f "$built_entry" ] || { echo "FAIL: no built file entry at $built_entry" >&2; exit 1; }
menu=/etc/xdg/menus/kf5-applications.menu   # KDE's service cache is built only with its menu
[ -f "$menu" ] || { echo "SKIP: no $menu"; exit 77; }
# The entry's Exec names forkwise, which GIO looks for on the PATH, as it finds it when installed.
export PATH=$(dirname "$forkwise"):/usr/bin:/bin
unset DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID XDG_MENU_PREFIX
forkwise_id=io.github.forkwise.Forkwise.Open.desktop

# fresh_home NAME: a home of its own, with the system's MIME database but none of its programs:
# only the entries the row writes, and Forkwise's file entry.
fresh_home() {
    home=$work/$1
    mkdir -p "$home/config" "$home/data/applications" "$home/sys/applications" "$home/etc/menus" "$home/cache"
    ln -s /usr/share/mime "$home/sys/mime"
    cp "$menu" "$home/etc/menus/"
    [ "${2:-}" = control ] || cp "$built_entry" "$home/sys/applications/"
    use_home "$1"
}
use_home() {
    home=$work/$1
    export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_DATA_DIRS=$home/sys \
        XDG_CONFIG_DIRS=$home/etc XDG_CACHE_HOME=$home/cache XDG_STATE_HOME=$home/state XDG_CURRENT_DESKTOP=X-Test
}
# program DIRECTORY NAME MIMETYPES [LINE...]: a desktop entry NAME.desktop of the row, with
# Exec=true %f unless a LINE gives an Exec of its own.
program() {
    local file=$home/$1/applications/$2.desktop name=$2 types=$3
    shift 3
    { printf '[Desktop Entry]\nType=Application\nName=%s\nMimeType=%s\n' "$name" "$types"
      printf '%s\n' "$@" | grep -q '^Exec=' || printf 'Exec=true %%f\n'
      printf '%s\n' "$@"; } > "$file"
}
index_programs() { update-desktop-database "$home/sys/applications" "$home/data/applications"; }

gio_default() { LANG=C gio mime "$1" 2>/dev/null | sed -n '1s/^Default application for .*: //p'; }
kde_default() {
    kbuildsycoca5 --noincremental >/dev/null 2>&1
    ktraderclient5 --mimetype "$1" 2>/dev/null | sed -n "s/^DesktopEntryName : '\(.*\)'$/\1.desktop/p" | head -n 1
}
defaults() { echo "gio=$(gio_default "$1") xdg-mime=$(xdg-mime query default "$1" 2>/dev/null) kde=$(kde_default "$1")"; }
# Read whole before grep looks: grep -q in a pipe would end gio with SIGPIPE, failing the pipe.
gio_lists_forkwise() { grep -qx $'\t'"$forkwise_id" <<< "$(gio mime "$1")"; }
no_lock_files() {
    local locks
    locks=$(find "$XDG_CONFIG_HOME" -maxdepth 1 -name '*.lock')
    [ -z "$locks" ] || fail "$row: lock files stay in the configuration directory: $locks"
}

# configure ROW TYPES...: the association file holds these types, each with one program, and
# the registration is brought in step as an action of the configuration window brings it.
configure() {
    local types=$* section
    { printf '[FileTypes]\nTypes='
      for section in $types; do printf '%-3s' "$section" | tr ' ' .; done
      printf '\n'
      for section in $types; do printf '[%s]\nEditor=/usr/bin/true\n' "$section"; done; } > "$XDG_CONFIG_HOME/Forkwise.INI"
    "$forkwise" --update-open-with || fail "$row: --update-open-with ended with $?"
    no_lock_files
}

# same FROM TO: for each client of $clients, a default that existed stays; where there was none,
# only Forkwise may be one.
clients="gio xdg-mime kde"
same() {
    local client from to
    for client in $clients; do
        from=$(sed -n "s/.*\b$client=\([^ ]*\).*/\1/p" <<< "$1")
        to=$(sed -n "s/.*\b$client=\([^ ]*\).*/\1/p" <<< "$2")
        [ "$from" = "$to" ] || { [ -z "$from" ] && [ "$to" = "$forkwise_id" ]; } || return 1
    done
}

# check_row NAME TYPE EXTENSION COPY: adds the file type EXTENSION, copies it to COPY, removes both.
check_row() {
    row=$1
    local type=$2 before
    index_programs
    before=$(defaults "$type")
    echo "$row: $type before: $before"
    configure "$3"
    echo "$row: $type after adding $3: $(defaults "$type")"
    gio_lists_forkwise "$type" || fail "$row: gio does not offer Forkwise for $type"
    same "$before" "$(defaults "$type")" || fail "$row: adding $3 changed the default: $(defaults "$type")"
    configure "$3" "$4"
    same "$before" "$(defaults "$type")" || fail "$row: copying to $4 changed the default: $(defaults "$type")"
    configure
    ! gio_lists_forkwise "$type" || fail "$row: gio still offers Forkwise for $type"
    [ "$(defaults "$type")" = "$before" ] || fail "$row: removing changed the default: $(defaults "$type")"
}

fresh_home cache-only
program sys viewer 'text/plain;'
check_row "default only from mimeinfo.cache" text/plain TXT HTM

# GIO knows no default for PDF here, and none is pinned: KDE, which falls back to the handlers of
# application/octet-stream for every type, ranked the hex editor first and then Forkwise, the one
# program configured for PDF. Its answer is shown, not held to.
fresh_home octet-stream
program sys hexeditor 'application/octet-stream;'
clients="gio xdg-mime"
check_row "an octet-stream handler, no PDF handler" application/pdf PDF PDX
clients="gio xdg-mime kde"

fresh_home shell-exec
program sys viewer 'text/plain;' "Exec=sh -c 'exec true \"\$1\"' sh %f"
check_row "a default whose Exec uses sh -c" text/plain TXT HTM
fresh_home home-exec
program sys viewer 'text/plain;' 'Exec=true --flag=$HOME %f'
check_row "a default whose Exec uses \$HOME" text/plain TXT HTM

fresh_home terminal
program sys vim 'text/plain;' 'Terminal=true'
check_row "a default with Terminal=true and no terminal" text/plain TXT HTM

for place in config data/applications etc; do
    fresh_home "named-in-${place//\//-}"
    program sys viewer 'text/plain;'
    program sys chosen 'text/plain;'
    mkdir -p "$home/$place"
    printf '[Default Applications]\ntext/plain=chosen.desktop\n' > "$home/$place/mimeapps.list"
    check_row "a default named in $place/mimeapps.list" text/plain TXT HTM
done

fresh_home gnome-list
program sys viewer 'text/plain;'
program sys chosen 'text/plain;'
printf '[Default Applications]\ntext/plain=chosen.desktop\n' > "$home/config/gnome-mimeapps.list"
export XDG_CURRENT_DESKTOP=GNOME
check_row "a default named in gnome-mimeapps.list" text/plain TXT HTM

fresh_home named-missing
program sys viewer 'text/plain;'
printf '[Default Applications]\ntext/plain=gone.desktop\n' > "$home/config/mimeapps.list"
check_row "a named default that is not installed" text/plain TXT HTM

fresh_home nothing
check_row "no program at all for the type" text/plain TXT HTM

# Later: a row's home and its control home, which has the same programs and lists but no
# Forkwise. After Forkwise is registered in the one, and after each change of the programs made in
# both, each client's default in each session is the same in both.
twins() {
    fresh_home "$1-control" control
    fresh_home "$1"
}
# in_both COMMAND...: runs the command in the control home, then in the row's home.
in_both() {
    local name=${home##*/}
    use_home "${name%-control}-control"
    "$@"
    use_home "${name%-control}"
    "$@"
}
# as_control ROW TYPE [SESSION...]: the defaults in the row's home are those of its control home.
as_control() {
    local row=$1 type=$2 session ours control client
    shift 2
    for session in "${@:-X-Test}"; do
        use_home "$row-control"
        export XDG_CURRENT_DESKTOP=$session
        control=$(defaults "$type")
        use_home "$row"
        export XDG_CURRENT_DESKTOP=$session
        ours=$(defaults "$type")
        echo "$row, $session: $type: $ours; control: $control"
        for client in $clients; do
            [ "$(field "$client" "$ours")" = "$(field "$client" "$control")" ] ||
                fail "$row: in a $session session $type's defaults are $ours, without Forkwise $control"
        done
    done
}
field() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<< "$2"; }

# 1. The program in force is uninstalled: both fall back to the next one.
twins uninstalled
in_both program sys edita 'text/plain;'
in_both program sys editb 'text/plain;'
in_both index_programs
row=uninstalled configure TXT
# KDE ranks programs of the same preference in no fixed order: two builds of its cache of one home
# may name either, so its answer is held to only where one program ranks first.
clients="gio xdg-mime" as_control uninstalled text/plain
in_both sh -c 'rm "$HOME/sys/applications/edita.desktop"'
in_both index_programs
as_control uninstalled text/plain

# 2. A better handler installed later: for a subtype of a registered type it takes over, as in the
# control home. A type registered alone, whose default came from its parent, keeps the order
# Forkwise wrote (GIO ranks the user's added associations above every installed program, so a
# written default cannot be avoided, and only the next registration sees the new program), then
# follows at the next registration.
twins subtype
in_both program sys vim 'text/plain;'
in_both index_programs
row=subtype configure TXT LOG C
as_control subtype text/x-log
in_both program sys logviewer 'text/x-log;'
in_both program sys ide 'text/x-csrc;'
in_both index_programs
as_control subtype text/x-log
as_control subtype text/x-csrc
twins inherited
in_both program sys vim 'text/plain;'
in_both index_programs
row=inherited configure C
# xdg-mime knows no subtypes: without Forkwise it names no default for text/x-csrc, with it the
# one written, which GIO and KDE answer too.
clients="gio kde" as_control inherited text/x-csrc
[ "$(xdg-mime query default text/x-csrc)" = vim.desktop ] || fail "inherited: xdg-mime names no default"
in_both program sys ide 'text/x-csrc;'
in_both index_programs
[ "$(gio_default text/x-csrc)" = vim.desktop ] ||
    fail "inherited: before a new registration the default of text/x-csrc is $(gio_default text/x-csrc)"
row=inherited configure C
as_control inherited text/x-csrc

# 3. Each desktop's own default, named by the system's list of that desktop, stays that desktop's;
# taking the type back leaves none of Forkwise's defaults.
twins desktops
in_both program sys viewer 'text/plain;'
in_both program sys gedit 'text/plain;'
in_both program sys kate 'text/plain;'
in_both sh -c 'printf "[Default Applications]\ntext/plain=gedit.desktop\n" > "$XDG_DATA_DIRS/applications/gnome-mimeapps.list"
    printf "[Default Applications]\ntext/plain=kate.desktop\n" > "$XDG_DATA_DIRS/applications/kde-mimeapps.list"'
in_both index_programs
export XDG_CURRENT_DESKTOP=GNOME
row=desktops configure TXT
as_control desktops text/plain GNOME KDE
clients="gio xdg-mime" as_control desktops text/plain X-Test
export XDG_CURRENT_DESKTOP=GNOME
row=desktops configure
! grep -rqs 'Default Applications\]$' "$XDG_CONFIG_HOME" ||
    fail "desktops: defaults stayed after the type went: $(cat "$XDG_CONFIG_HOME"/*mimeapps.list)"
as_control desktops text/plain GNOME KDE
clients="gio xdg-mime" as_control desktops text/plain X-Test

# The window: opened and finished with no change, it writes nothing, though HTM, written by hand,
# is not registered; a type added, copied and removed in it, by keys, registers HTM too, and no
# default changes.
fresh_home window
row=window
program sys viewer 'text/plain;text/html;'
index_programs
printf '[FileTypes]\nTypes=HTM\n[HTM]\nBrowser=/usr/bin/true\n' > "$XDG_CONFIG_HOME/Forkwise.INI"
printf '# mine\n[Default Applications]\ntext/html=viewer.desktop\n' > "$XDG_CONFIG_HOME/mimeapps.list"
touch -d '2020-01-01 00:00' "$XDG_CONFIG_HOME/mimeapps.list"
cp -p "$XDG_CONFIG_HOME/mimeapps.list" "$work/list-before"
before=$(defaults text/plain)
configure_in_programs
wait_for_window "Forkwise configuration" || fail "no configuration window"
type_into "Forkwise configuration" key alt+f
finish "$pid"
cmp -s "$work/list-before" "$XDG_CONFIG_HOME/mimeapps.list" || fail "opening the window changed mimeapps.list"
[ "$(stat -c %Y "$XDG_CONFIG_HOME/mimeapps.list")" = "$(stat -c %Y "$work/list-before")" ] ||
    fail "opening the window touched mimeapps.list"
no_lock_files
# One window, one action after the other: each registration asks GIO about the list the one
# before it wrote.
registered() { grep -qs "^$1=.*$forkwise_id" "$XDG_CONFIG_HOME/mimeapps.list"; }
before_html=$(defaults text/html)
configure_in_programs
add_type_with_program txt Recorder recorder
poll 60 registered text/plain || fail "TXT was not registered"
same "$before" "$(defaults text/plain)" || fail "adding TXT in the window changed the default: $(defaults text/plain)"
type_into "Forkwise configuration" key alt+c   # PNG, copied from TXT, the type selected
type_into "Copy file type" type "png" || fail "no copy dialog"
xdotool key Return
poll 60 registered image/png || fail "PNG was not registered"
same "$before" "$(defaults text/plain)" || fail "copying in the window changed the default of text/plain"
same "$before_html" "$(defaults text/html)" || fail "copying in the window changed the default of text/html"
type_into "Forkwise configuration" key alt+r   # PNG, the type selected
type_into "Confirmation" key alt+y || fail "no confirmation"
poll 60 eval "! registered image/png" ||
    fail "PNG stayed registered: $(cat "$XDG_CONFIG_HOME/mimeapps.list")"
type_into "Forkwise configuration" key alt+f
finish "$pid"
[ "$(defaults text/plain)" = "$before" ] || fail "the window's actions changed the default: $(defaults text/plain)"
[ "$(defaults text/html)" = "$before_html" ] || fail "the window's actions changed text/html's default"
grep -qx '# mine' "$XDG_CONFIG_HOME/mimeapps.list" || fail "the user's line went: $(cat "$XDG_CONFIG_HOME/mimeapps.list")"
no_lock_files

# Files without a local path: the desktop starts the file entry with a URI (%u); a file:// URI
# reaches the program as its path, byte for byte, and any other gets a message, never the
# configuration window.
row=uri
printf 'x' > "$work/a b.txt"
gio launch "$home/sys/applications/$forkwise_id" "file://$(sed 's/ /%20/g' <<< "$work/a b.txt")" &
wait_for_window Forkwise || fail "no launch window for a file URI"
xdotool key Return
poll 60 calls_made || fail "the program was not started for a file URI"
[ "$(tr '\0' '\n' < "$(ls "$work"/calls/recorder.* | head -n 1)")" = "$work/a b.txt" ] ||
    fail "the program got $(tr '\0' ' ' < "$(ls "$work"/calls/recorder.* | head -n 1)")"
wait
for uri in https://example.com/x.txt sftp://server/home/ann/x.txt; do
    gio launch "$home/sys/applications/$forkwise_id" "$uri" &
    wait_for_window Forkwise || fail "no message for $uri"
    ! found_window "Forkwise configuration" || fail "$uri opened the configuration window"
    xdotool key Return
    poll 60 eval '! found_window Forkwise' || fail "the message for $uri stayed"
    wait
done
[ "$failures" -eq 0 ]
