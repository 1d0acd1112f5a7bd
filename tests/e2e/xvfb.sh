#!/usr/bin/env bash
# Runs an end-to-end script on an X server of its own: xvfb-run -a SCRIPT ARGS...
# The search for a free display starts at a random number, so that tests running side by side
# rarely race for the same one.
set -euo pipefail
exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$@"
