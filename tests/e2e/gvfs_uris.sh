# URIs of other schemes, with a real gvfs on the script's own session bus: a file inside a tar
# archive mounted with `gio mount archive://...` has a path in gvfsd-fuse's folder under
# $XDG_RUNTIME_DIR/gvfs, and its native URI (archive://..., as GIO names the file and a file
# manager sends it) opens, from `forkwise URI` and from the service's Open, with the program getting
# that FUSE path byte for byte: a name of quotes, spaces and shell characters, and one that is not
# UTF-8. A location gvfs has not mounted (sftp) and a web address have no local path: each is
# refused with the error box and the message, and nothing is started. Skipped (exit code 77) where
# gvfs is missing or its FUSE folder cannot be mounted here.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/service_common.sh"

# skip REASON: ends the script as skipped; its EXIT trap takes the script's folder away.
skip() {
    echo "SKIP: $*"
    exit 77
}
command -v gio >/dev/null || skip "gio is not installed"
for daemon in gvfsd gvfsd-fuse gvfsd-archive; do
    [ -x "/usr/libexec/$daemon" ] || skip "/usr/libexec/$daemon is missing (gvfs, gvfs-fuse, gvfs-backends)"
done
[ -c /dev/fuse ] || skip "no /dev/fuse"

# gvfsd, started by the bus, mounts its FUSE folder in the runtime directory of the bus's
# environment; nothing of it goes to the user's own folders.
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/home-data GVFS_REMOTE_VOLUME_MONITOR_IGNORE=1
unset GVFS_DISABLE_FUSE
mkdir -m 700 "$XDG_RUNTIME_DIR"
fuse_folder=$XDG_RUNTIME_DIR/gvfs
write_recorder text >/dev/null
printf '[TXT]\nText=%s/text\n' "$work" > "$XDG_CONFIG_HOME/Forkwise.INI"
start_private_bus 60
# The FUSE folder is unmounted before the script's folder goes.
end_with_fuse_folder() {
    mountpoint -q "$fuse_folder" && fusermount3 -u -z "$fuse_folder"
    end_private_bus
}
trap end_with_fuse_folder EXIT

mkdir "$work/archived"
quoted="it's \"a\" café & \$HOME; b.txt"
legacy=$'l\xe9gacy.txt' # not UTF-8
printf 'quoted' > "$work/archived/$quoted"
printf 'legacy' > "$work/archived/$legacy"
tar -C "$work/archived" -cf "$work/files.tar" "$quoted" "$legacy"
archive_uri="archive://$(python3 -c 'import sys, urllib.parse
print(urllib.parse.quote(sys.argv[1], safe=""))' "$(file_uri "$work/files.tar")")"
timeout 60 gio mount "$archive_uri" 2>"$work/mount.log" || { cat "$work/mount.log"; skip "gvfs did not mount $archive_uri here"; }
mounted_file() { found=("$fuse_folder"/archive:host=*/"$1") && [ -f "${found[0]}" ]; }
poll 10 mounted_file "$quoted" ||
    { ls -la "$XDG_RUNTIME_DIR" "$fuse_folder" 2>&1; skip "gvfsd-fuse did not mount $fuse_folder here"; }

# started_with: the arguments the program was started with, or "nothing".
started_with() {
    local calls=("$work/calls/text".*)
    if [ -e "${calls[0]}" ]; then tr '\0' ' ' < "${calls[0]}"; else echo nothing; fi
}

for name in "$quoted" "$legacy"; do
    mounted_file "$name" || { fail "$name is not in $fuse_folder"; continue; }
    path=${found[0]}
    [ "$(cat "$path")" = "$(cat "$work/archived/$name")" ] || fail "$path does not hold the archived file"
    # The native URI, as GIO names the file, and the FUSE path that GIO gives for it.
    uri=$(gio info -a standard::name "$path" 2>/dev/null | sed -n 's/^uri: //p')
    case $uri in archive://*) ;; *) fail "GIO names $path '$uri', not an archive:// URI"; continue ;; esac
    [ "$(gio info -a standard::name "$uri" 2>/dev/null | sed -n 's/^local path: //p')" = "$path" ] ||
        fail "GIO gives $uri no local path $path"

    rm -f "$work/calls/"*
    "$forkwise" "$uri" &
    pid=$!
    wait_for_window Forkwise || fail "no launch window for forkwise $uri"
    xdotool key Return
    finish "$pid"
    poll 60 received text "$path" || fail "forkwise $uri started the program with $(started_with)"

    rm -f "$work/calls/"*
    open_uris "{}" "$uri" || fail "Open of $uri was refused"
    wait_for_window Forkwise || fail "no launch window for Open of $uri"
    current_service && [ "$(xdotool getwindowpid "$window")" = "$service_pid" ] ||
        fail "the window for Open of $uri is not the service's"
    xdotool key Return
    poll 60 received text "$path" || fail "Open of $uri started the program with $(started_with)"
    poll 60 window_count_is 0 || fail "the window for Open of $uri stayed"
done

# No local path: a location gvfs has not mounted, a web address.
for uri in sftp://forkwise-test.invalid/home/ann/x.txt http://forkwise-test.invalid/x.txt; do
    rm -f "$work/calls/"*
    "$forkwise" "$uri" 2>"$work/stderr" &
    pid=$!
    wait_for_window Forkwise || fail "no error box for forkwise $uri"
    ! found_window "Forkwise configuration" || fail "forkwise $uri opened the configuration window"
    xdotool key Return
    poll 60 has_ended "$pid" || fail "forkwise $uri did not end"
    wait "$pid"
    code=$?
    [ "$code" -eq 1 ] || fail "forkwise $uri ended with exit code $code, not 1"
    grep -qxF "forkwise: Forkwise opens local files only: $uri." "$work/stderr" ||
        fail "forkwise $uri said: $(cat "$work/stderr")"

    open_uris "{}" "$uri" || fail "Open of $uri was refused"
    wait_for_window Forkwise || fail "no error box for Open of $uri"
    xdotool key Return
    poll 60 window_count_is 0 || fail "the error box for Open of $uri stayed"
    ! calls_made || fail "a program was started for $uri: $(ls "$work/calls")"
done
[ "$failures" -eq 0 ]
