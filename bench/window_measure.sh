#!/usr/bin/env bash
# Measures the real window under Xvfb, PLIX beside sgt-flip (Debian's sgt-puzzles, a small
# software-drawn puzzle window used only as a yardstick), in the same run:
#   - start to first drawn frame: the median of RUNS starts (X DAMAGE, see window_probe.c)
#   - resident memory 3 s after the start
#   - CPU over IDLE_SECONDS with the pointer away from the window
#   - CPU over TURN_SECONDS while the pointer circles over the window at ~125 Hz with Ctrl held
#   - whether an OpenGL stack got loaded (libGL, libGLX, libEGL, libLLVM, llvmpipe in its maps)
# and prints a table. Not part of `make test`; run it by hand:
#   bench/window_measure.sh [path/to/plix]            (default build/plix, run from the repo root)
#   RUNS=11 IDLE_SECONDS=30 TURN_SECONDS=10 SNAPS=folder bench/window_measure.sh
# It installs what it needs with apt when missing (sgt-puzzles, xdotool, Xvfb, X headers).
set -euo pipefail

plix=$(realpath "${1:-build/plix}")
runs=${RUNS:-11}
idle_seconds=${IDLE_SECONDS:-30}
turn_seconds=${TURN_SECONDS:-10}
snaps=${SNAPS:-}
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
peer=/usr/games/sgt-flip

packages=(sgt-puzzles xdotool xvfb xauth libx11-dev libxdamage-dev libpng-dev gcc)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "window_measure: installing ${missing[*]}" >&2
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

work=$(mktemp -d)
xvfb_pid=
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
gcc -O2 -o "$work/window_probe" "$here/window_probe.c" -lX11 -lXdamage -lpng

# A display of our own, so nothing else draws or moves the pointer meanwhile.
display_number=90
while [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ]; do
  display_number=$((display_number + 1))
done
Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display_number"
for _ in $(seq 50); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done
# Keep both programs quiet and comparable: no sound, no accessibility bus.
export SDL_AUDIODRIVER=dummy NO_AT_BRIDGE=1

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# user + system CPU time of a process in clock ticks
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

percent_of_core() { # ticks seconds (fractions allowed)
  awk -v t="$1" -v s="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", 100 * t / hz / s }'
}

# xdotool commands that move the pointer round a circle of radius 80 about (cx, cy), one step
# every 8 ms, for the given time; one per line.
circle_moves() { # cx cy seconds
  awk -v cx="$1" -v cy="$2" -v steps="$(($3 * 125))" 'BEGIN {
    for (i = 0; i < steps; ++i) {
      printf "mousemove\n%d\n%d\nsleep\n0.008\n", cx + 80 * cos(i * 0.1), cy + 80 * sin(i * 0.1)
    }
  }'
}

measure() { # name command...
  local name=$1
  shift
  local times=()
  for _ in $(seq "$runs"); do
    times+=("$(cd "$repo" && "$work/window_probe" first-frame "$@")")
  done
  local first_frame
  first_frame=$(printf '%s\n' "${times[@]}" | median)

  (cd "$repo" && exec "$@" >/dev/null 2>"$work/$name.err") &
  local pid=$!
  xdotool mousemove 1020 760
  sleep 3
  if [ ! -e "/proc/$pid" ]; then
    echo "window_measure: $name ended early: $(head -c 300 "$work/$name.err")" >&2
    return
  fi
  local rss_kb gl
  rss_kb=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
  gl=$(grep -c -E 'libGL|libGLX|libEGL|libLLVM|llvmpipe|/dri/' "/proc/$pid/maps" || true)
  if [ "$gl" -gt 0 ]; then gl=yes; else gl=no; fi
  if [ -n "$snaps" ]; then
    mkdir -p "$snaps"
    "$work/window_probe" snap "$snaps/$name.png"
  fi

  local before after idle turn
  before=$(cpu_ticks "$pid")
  sleep "$idle_seconds"
  after=$(cpu_ticks "$pid")
  idle=$(percent_of_core $((after - before)) "$idle_seconds")

  local window cx cy
  window=$(xdotool search --onlyvisible --pid "$pid" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  cx=$((X + WIDTH / 2))
  cy=$((Y + HEIGHT / 2))
  local moves=()
  mapfile -t moves < <(circle_moves "$cx" "$cy" "$turn_seconds")
  xdotool mousemove "$cx" "$cy" windowfocus "$window" keydown ctrl
  before=$(cpu_ticks "$pid")
  local started
  started=$(date +%s.%N)
  xdotool "${moves[@]}"
  after=$(cpu_ticks "$pid")
  local turned
  turned=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
  xdotool keyup ctrl
  if [ -n "$snaps" ]; then
    "$work/window_probe" snap "$snaps/$name-turned.png"
  fi
  turn=$(percent_of_core $((after - before)) "$turned")

  kill "$pid"
  wait "$pid" 2>/dev/null || true
  printf '| %-9s | %10s | %8s | %8s | %10s | %9s |\n' "$name" "$first_frame" \
    "$((rss_kb / 1024))" "$idle" "$turn" "$gl"
}

echo "Xvfb 1024x768x24, $runs starts for the first frame, ${idle_seconds} s idle, ${turn_seconds} s turning"
echo
printf '| %-9s | %10s | %8s | %8s | %10s | %9s |\n' program "first ms" "RSS MB" "idle %" "Ctrl turn %" "GL loaded"
printf '|%s|%s|%s|%s|%s|%s|\n' ----------- ------------ ---------- ---------- ------------ -----------
measure plix "$plix" --scale 1
measure sgt-flip "$peer"
