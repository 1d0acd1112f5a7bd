# A runtime directory of a session's own, for xvfb.sh and compositor.sh, which source it: the
# services its bus starts keep their sockets and folders there, never in the user's.

# remove_runtime_dir DIR: once the bus has ended, unmounts a FUSE folder that a service of the bus
# left mounted in DIR (said on stderr: a test started a service that mounts one), then removes DIR.
remove_runtime_dir() {
    local mount
    for mount in $(awk -v dir="$1/" 'index($2, dir) == 1 { print $2 }' /proc/mounts); do
        echo "note: $mount was still mounted; unmounting it" >&2
        fusermount3 -u -z "$mount" || true
    done
    rm -rf "$1"
}
