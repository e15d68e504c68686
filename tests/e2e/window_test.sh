#!/usr/bin/env bash
# Starts the real SDL2 window under Xvfb, lets its timers run, takes a shot and checks it ends cleanly.
set -euo pipefail
plix=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# LeakSanitizer would report the X libraries' own one-time allocations; the game's code is checked
# for leaks by the headless tests.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
export SDL_AUDIODRIVER=dummy
# No session bus: left to itself the X libraries' D-Bus start forks to launch one, and under the
# address sanitizer a child forked while another thread holds the allocator's lock never goes on.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" "$plix" --script "$script" > state.json
grep -q '"screen":0' state.json || { echo "no state line: $(cat state.json)"; exit 1; }
[ -s window-shot.png ] || { echo "no shot written"; exit 1; }
size=$(head -c 24 window-shot.png | tail -c 8 | od -An -tu1 | tr -s ' ')
[ "$size" = " 0 0 1 177 0 0 1 177" ] || { echo "shot is not 433 x 433: $size"; exit 1; }
echo "window ran, shot 433 x 433"
