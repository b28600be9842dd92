#!/usr/bin/env bash
# Runs a command as on a desktop: a private X server (Xvfb, on a display number it picks itself),
# a D-Bus session whose accessibility bus starts on demand, and Qt's accessibility bridge on.
# With --window-manager, openbox manages the windows, as on a person's desktop; without it,
# windows stand where the programs put them. --screen WIDTHxHEIGHT gives the screen another size
# than 1280x1024, --scale FACTOR shows Qt's windows at FACTOR device pixels to the logical pixel.
# Everything started here ends with the command.
set -euo pipefail

window_manager=
screen=1280x1024
scale=1
while [ $# -gt 0 ]; do
    case "$1" in
        --window-manager) window_manager=openbox; shift ;;
        --screen) screen=$2; shift 2 ;;
        --scale) scale=$2; shift 2 ;;
        *) break ;;
    esac
done

workdir=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$workdir"
}
trap cleanup EXIT

Xvfb -displayfd 9 -noreset -nolisten tcp -screen 0 "${screen}x24" 9>"$workdir/display" \
    >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
# The server writes its display number once it accepts clients.
for _ in $(seq 100); do
    [ -s "$workdir/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$workdir/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$workdir/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=":$(head -n1 "$workdir/display")"
if [ -n "$window_manager" ]; then
    "$window_manager" --sm-disable >"$workdir/wm.log" 2>&1 &
    wm_pid=$!
    # The window manager is ready once it names itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$wm_pid" 2>/dev/null || { cat "$workdir/wm.log" >&2; exit 1; }
        sleep 0.1
    done
fi
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_SCALE_FACTOR=$scale
dbus-run-session -- "$@"
