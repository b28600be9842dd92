#!/usr/bin/env bash
# Times `make run` in a fresh clone, from the command until the main window is on screen:
#   scripts/time-make-run.sh [REVISION]
# Clones this repository at REVISION (default HEAD) into a temporary folder and runs `make run`
# there on a private X server, with HOME in the temporary folder. Prints the seconds until a
# window named "Blotix" is shown, the build steps Ninja ran and the processor time they took,
# then ends the program and removes the clone. Install the Debian packages first
# (scripts/install-deps.sh), so that no download is timed.
set -euo pipefail

repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
rev=$(git -C "$repo" rev-parse "${1:-HEAD}")
work=$(mktemp -d)
xvfb_pid= run_pid=
cleanup() {
    [ -n "$run_pid" ] && kill -- -"$run_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait
    rm -rf "$work"
}
trap cleanup EXIT

git clone --quiet --no-checkout "$repo" "$work/blotix"
git -C "$work/blotix" checkout --quiet "$rev"
mkdir -p "$work/home"

Xvfb -displayfd 9 -noreset -nolisten tcp -screen 0 1280x1024x24 9>"$work/display" \
    >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"

start=$(date +%s%N)
(
    cd "$work/blotix"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" DISPLAY="$display"
    exec setsid make run >"$work/make.log" 2>&1
) &
run_pid=$!
until DISPLAY="$display" xdotool search --onlyvisible --name '^Blotix$' >/dev/null 2>&1; do
    if ! kill -0 "$run_pid" 2>/dev/null; then
        echo "make run ended before the window appeared:" >&2
        tail -n 30 "$work/make.log" >&2
        exit 1
    fi
    sleep 0.1
done
end=$(date +%s%N)
kill -- -"$run_pid" 2>/dev/null
wait "$run_pid" 2>/dev/null || true
run_pid=

ms=$(((end - start) / 1000000))
steps=$(grep -o '^\[[0-9]*/[0-9]*\]' "$work/make.log" | tail -n 1 | tr -d '[]' | cut -d/ -f2)
printf 'revision %s: make run until the main window: %d.%03d s, %s build steps\n' \
    "$(git -C "$repo" rev-parse --short "$rev")" $((ms / 1000)) $((ms % 1000)) "${steps:-no}"
# Processor time of everything the make run started, user and system (times is a builtin: a
# pipe would run it in a subshell, which has started nothing).
times >"$work/times"
echo "processor time (user, system): $(tail -n 1 "$work/times")"
