#!/usr/bin/env bash
# The borderless window on a 1600 x 1200 screen with a window manager: it opens at twice the size,
# a drag on the bar's ring moves it as a title bar would, and a press on a control still acts
# (the game-selection corner opens its screen) without moving it.
set -euo pipefail
[ -n "${TRACE:-}" ] && set -x
plix=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
start_x 1600x1200
cd "$work"

# The game runs until the script's state line, long enough for the pointer to do its work.
printf 'wait 15000\nstate\nexit\n' >script.txt
"$plix" --script script.txt >state.json 2>errors.txt &
pids+=($!)
game=$!
window=
deadline=$((SECONDS + 60))
while [ -z "$window" ] && [ $SECONDS -lt $deadline ] && kill -0 "$game" 2>/dev/null; do
  window=$(xdotool search --onlyvisible --class plix 2>/dev/null | head -1) || sleep 0.2
done
# When no window shows, what the game and the X server knew says why: whether the game still ran
# or how it ended, what it wrote on standard error, and every window the server had.
no_window() {
  echo "no window of class plix appeared on $DISPLAY (waited up to 60 s)"
  if kill -0 "$game" 2>/dev/null; then
    echo "the game was still running"
  else
    status=0
    wait "$game" || status=$?
    echo "the game had ended with status $status"
  fi
  echo "--- the game's standard error:"
  cat errors.txt
  echo "--- its standard output:"
  cat state.json
  echo "--- the window tree of $DISPLAY:"
  xwininfo -root -tree 2>&1 || true
  echo "--- the window manager's client list:"
  xprop -root _NET_CLIENT_LIST 2>&1 || true
  exit 1
}
[ -n "$window" ] || no_window
sleep 0.5

geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
read_geometry() { eval "$(xdotool getwindowgeometry --shell "$window")"; }

read_geometry
[ "$WIDTH" = 866 ] && [ "$HEIGHT" = 866 ] || { echo "opened at $WIDTH x $HEIGHT, not 866 x 866"; exit 1; }
drag() { # from window pixel ($1, $2) by ($3, $4)
  xdotool mousemove $((X + $1)) $((Y + $2)) mousedown 1
  sleep 0.3
  xdotool mousemove $((X + $1 + $3 / 2)) $((Y + $2 + $4 / 2))
  sleep 0.2
  xdotool mousemove $((X + $1 + $3)) $((Y + $2 + $4))
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}

# The top side of the ring, between the corners.
before="$(geometry)"
drag 400 10 -120 90
after_x=$X after_y=$Y
read_geometry
if [ "$X" -ne $((after_x - 120)) ] || [ "$Y" -ne $((after_y + 90)) ]; then
  echo "a drag on the ring did not move the window by (-120, 90): $before -> $(geometry)"
  exit 1
fi

# The game-selection corner (client pixel 25, 25) is a control: it opens its screen, and the
# window stays where it is.
before="$(geometry)"
drag 50 50 100 100
[ "$(geometry)" = "$before" ] || { echo "a press on a control moved the window: $before -> $(geometry)"; exit 1; }

wait "$game" || { echo "the game ended with status $?"; cat errors.txt; exit 1; }
grep -q '"screen":3' state.json || { echo "the game-selection corner did not open: $(cat state.json)"; exit 1; }
echo "window opened at 866 x 866, moved by its ring, its corner control still opens its screen"
