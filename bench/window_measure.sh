#!/usr/bin/env bash
# Measures the real window under Xvfb: PLIX at scales 1 and 2, optionally a second PLIX binary (an
# earlier build, to compare with), and sgt-flip (Debian's sgt-puzzles, a small software-drawn
# puzzle window used only as a yardstick), in one run. The programs take turns, ROUNDS times, so
# that a machine busy with other work weighs on all of them alike; each figure is the median of
# the rounds.
#   - start to first drawn frame: the median of RUNS starts a round (X DAMAGE, see window_probe.c)
#   - resident memory 3 s after the start, and the peak resident memory of the whole run
#   - CPU over IDLE_SECONDS with the pointer resting away from the window
#   - CPU over AWAY_SECONDS while the pointer circles elsewhere on the screen at ~125 Hz
#   - CPU over TURN_SECONDS while the pointer circles over the window at ~125 Hz with Ctrl held,
#     with the frames the window showed meanwhile and the kilobytes a frame sent to the X server
#     (the damaged pixels X reports, 4 bytes each)
#   - whether an OpenGL stack got loaded (libGL, libGLX, libEGL, libLLVM, llvmpipe in its maps)
# and prints a table. Not part of `make test`; run it by hand:
#   bench/window_measure.sh [path/to/plix [path/to/earlier/plix]]   (default build/plix)
#   ROUNDS=3 RUNS=11 IDLE_SECONDS=30 AWAY_SECONDS=10 TURN_SECONDS=10 SNAPS=folder \
#     bench/window_measure.sh
# It installs what it needs with apt when missing (sgt-puzzles, xdotool, Xvfb, X headers).
set -euo pipefail

plix=$(realpath "${1:-build/plix}")
earlier=${2:+$(realpath "$2")}
rounds=${ROUNDS:-2}
runs=${RUNS:-5}
idle_seconds=${IDLE_SECONDS:-10}
away_seconds=${AWAY_SECONDS:-10}
turn_seconds=${TURN_SECONDS:-10}
snaps=${SNAPS:-}
here=$(cd "$(dirname "$0")" && pwd)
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

# A display of our own, so nothing else draws or moves the pointer meanwhile; high enough for the
# window at scale 2. Xvfb picks a free number itself: other programs' displays need not show in
# this /tmp. It keeps running between the programs instead of resetting when the last one ends,
# which would refuse connections meanwhile.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
# A loaded machine can take seconds to start it.
for _ in $(seq 300); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "window_measure: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

# The programs run in a folder of their own. Its kept settings mark the game as played before, so
# no welcome covers the cube while it turns.
played="$work/played"
mkdir -p "$played"
: >"$played/plix.cfg"
# The player's own settings file (the window's size and place, the sound) is neither read nor
# written: each run starts from the same defaults.
export XDG_CONFIG_HOME="$work/config"

# Keep the programs quiet and comparable: no sound, no accessibility bus.
export SDL_AUDIODRIVER=dummy NO_AT_BRIDGE=1

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# user + system CPU time of a process in clock ticks
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

percent_of_core() { # ticks seconds (fractions allowed)
  awk -v t="$1" -v s="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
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

# Runs the moves and prints the seconds they took.
timed_moves() { # cx cy seconds
  local moves=()
  mapfile -t moves < <(circle_moves "$@")
  local started
  started=$(date +%s.%N)
  xdotool "${moves[@]}"
  awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { print b - a }'
}

# One program measured once; appends "first rss peak idle away turn frames kb gl" to its file.
measure() { # name command...
  local name=$1
  shift
  local times=()
  for _ in $(seq "$runs"); do
    times+=("$(cd "$played" && "$work/window_probe" first-frame "$@")")
  done
  local first_frame
  first_frame=$(printf '%s\n' "${times[@]}" | median)

  (cd "$played" && exec "$@" >/dev/null 2>"$work/$name.err") &
  local pid=$!
  xdotool mousemove 1910 1070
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

  local before after idle away turn took
  before=$(cpu_ticks "$pid")
  sleep "$idle_seconds"
  after=$(cpu_ticks "$pid")
  idle=$(percent_of_core $((after - before)) "$idle_seconds")

  # The pointer circles in the screen's top left corner, which no window covers.
  before=$(cpu_ticks "$pid")
  took=$(timed_moves 100 100 "$away_seconds")
  after=$(cpu_ticks "$pid")
  away=$(percent_of_core $((after - before)) "$took")

  local window cx cy
  window=$(xdotool search --onlyvisible --pid "$pid" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  cx=$((X + WIDTH / 2))
  cy=$((Y + HEIGHT / 2))
  xdotool mousemove "$cx" "$cy" windowfocus "$window" keydown ctrl
  sleep 0.3
  "$work/window_probe" damage "$window" "$turn_seconds" >"$work/damage" &
  local probe=$!
  sleep 0.2
  before=$(cpu_ticks "$pid")
  took=$(timed_moves "$cx" "$cy" "$turn_seconds")
  after=$(cpu_ticks "$pid")
  xdotool keyup ctrl
  wait "$probe"
  if [ -n "$snaps" ]; then
    "$work/window_probe" snap "$snaps/$name-turned.png"
  fi
  turn=$(percent_of_core $((after - before)) "$took")
  local frames pixels kb
  read -r frames pixels <"$work/damage"
  kb=$(awk -v f="$frames" -v p="$pixels" 'BEGIN { printf "%.0f", f ? 4 * p / f / 1024 : 0 }')

  local peak_kb
  peak_kb=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$first_frame $(awk -v k="$rss_kb" 'BEGIN { printf "%.1f", k / 1024 }')" \
    "$(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }') $idle $away $turn $frames $kb $gl" \
    >>"$work/$name.rows"
}

rows=()
for _ in $(seq "$rounds"); do
  for scale in 1 2; do
    if [ -n "$earlier" ]; then
      measure "earlier-x$scale" "$earlier" --scale "$scale"
      rows+=("earlier-x$scale")
    fi
    measure "plix-x$scale" "$plix" --scale "$scale"
    rows+=("plix-x$scale")
  done
  measure sgt-flip "$peer"
  rows+=(sgt-flip)
done

echo "Xvfb 1920x1080x24, $rounds rounds (medians), $runs starts a round for the first frame," \
  "${idle_seconds} s idle, ${away_seconds} s pointer elsewhere, ${turn_seconds} s turning"
[ -n "$earlier" ] && echo "plix: $plix; earlier: $earlier"
echo
printf '| %-10s | %8s | %6s | %7s | %6s | %11s | %11s | %13s | %12s | %9s |\n' program "first ms" \
  "RSS MB" "peak MB" "idle %" "elsewhere %" "Ctrl turn %" "turn frames/s" "KB per frame" \
  "GL loaded"
printf '|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n' ------------ ---------- -------- --------- -------- \
  ------------- ------------- --------------- -------------- -----------
for name in $(printf '%s\n' "${rows[@]}" | awk '!seen[$0]++'); do
  [ -s "$work/$name.rows" ] || continue
  column() { awk -v c="$1" '{ print $c }' "$work/$name.rows" | median; }
  printf '| %-10s | %8s | %6s | %7s | %6s | %11s | %11s | %13s | %12s | %9s |\n' "$name" \
    "$(column 1)" "$(column 2)" "$(column 3)" "$(column 4)" "$(column 5)" "$(column 6)" \
    "$(awk -v f="$(column 7)" -v s="$turn_seconds" 'BEGIN { printf "%.0f", f / s }')" \
    "$(column 8)" "$(awk '{ print $9 }' "$work/$name.rows" | tail -1)"
done
