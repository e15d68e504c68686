#!/usr/bin/env bash
# The window on a 1600 x 1200 screen with a window manager: resized to 1000 x 700 by the ring's
# outer edge, maximised and full screen, the picture stands centred at the largest whole scale on
# black; at full screen a click on the about cell at its new place opens the about panel, whose
# choices then take German and the sound off. Quit and started again, the window comes back at the same size and place, in
# German and without sound. SHOTS=folder keeps a shot of the screen at each step.
set -euo pipefail
[ -n "${TRACE:-}" ] && set -x
plix=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
play=$work/play
mkdir -p "$play"
settings=$XDG_CONFIG_HOME/plix/settings
# Kept settings in the play folder: no welcome covers the cube.
: >"$play/plix.cfg"
gcc -O2 -o "$work/probe" "$here/../../bench/window_probe.c" -lX11 -lXdamage -lpng
start_x 1600x1200

read_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # The window's place as the program sets it, without the window manager's decoration.
  eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "AX=" $NF} /Absolute upper-left Y/ {print "AY=" $NF}')"
}
sized() { read_geometry; [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; }
colour_at() { "$work/probe" pixel "$1" "$2"; }
black_at() { [ "$(colour_at "$1" "$2")" = "0 0 0" ]; }
lit_at() { [ "$(colour_at "$1" "$2")" != "0 0 0" ]; }
# The picture at scale $1 standing at ($2, $3) in the window: the ring's outer pixels lit just
# inside the picture's corners, black just outside them where the window has a margin.
picture_at() {
  local scale=$1 left=$2 top=$3
  read_geometry
  local x0=$((AX + left)) y0=$((AY + top)) x1=$((AX + left + 433 * scale - 1)) y1=$((AY + top + 433 * scale - 1))
  lit_at $((x0 + 2 * scale)) $((y0 + 200 * scale)) && lit_at $((x1 - 2 * scale)) $((y0 + 200 * scale)) &&
    lit_at $((x0 + 200 * scale)) $((y1 - 2 * scale)) || return 1
  if [ "$left" -gt 0 ]; then black_at $((x0 - 1)) $((y0 + 200 * scale)) && black_at $((x1 + 1)) $((y0 + 200 * scale)) || return 1; fi
  if [ "$top" -gt 0 ]; then black_at $((x0 + 200 * scale)) $((y0 - 1)) && black_at $((x0 + 200 * scale)) $((y1 + 1)) || return 1; fi
}
shot() { if [ -n "${SHOTS:-}" ]; then mkdir -p "$SHOTS"; "$work/probe" snap "$SHOTS/$1.png"; fi; }
# A click on client pixel ($1, $2) of the picture at scale $3 standing at ($4, $5) in the window.
click_client() {
  read_geometry
  xdotool mousemove $((AX + $4 + $1 * $3 + $3 / 2)) $((AY + $5 + $2 * $3 + $3 / 2))
  sleep 0.2
  xdotool click 1
}
# Whether client pixel ($1, $2) of the picture at scale $3 standing at ($4, $5) is lit (not black).
client_lit() { read_geometry; lit_at $((AX + $4 + $1 * $3)) $((AY + $5 + $2 * $3)); }
has_setting() { grep -qx "$1" "$settings" 2>/dev/null; }
full_screen() { xprop -id "$window" _NET_WM_STATE | grep -q FULLSCREEN; }
not_full_screen() { ! full_screen; }

start_game
wait_for "the window at 866 x 866" sized 866 866
wait_for "the picture at scale 2" picture_at 2 0 0
shot opened

# The ring's outer edge resizes the borderless window: its right side, then its bottom.
drag() { # from window pixel ($1, $2) by ($3, $4)
  read_geometry
  xdotool mousemove $((AX + $1)) $((AY + $2)) mousedown 1
  sleep 0.3
  xdotool mousemove $((AX + $1 + $3 / 2)) $((AY + $2 + $4 / 2))
  sleep 0.2
  xdotool mousemove $((AX + $1 + $3)) $((AY + $2 + $4))
  sleep 0.3
  xdotool mouseup 1
}
drag 864 400 134 0
wait_for "the window widened to 1000 x 866 by its right edge" sized 1000 866
drag 400 864 0 -166
wait_for "the window made 1000 x 700 by its bottom edge" sized 1000 700
wait_for "the picture at scale 1, centred in 1000 x 700" picture_at 1 283 133
shot resized-1000x700

"$work/probe" maximise "$window" 1
wait_for "the maximised window filling the screen" sized 1600 1200
wait_for "the picture at scale 2, centred in 1600 x 1200" picture_at 2 367 167
shot maximised
"$work/probe" maximise "$window" 0
wait_for "the window back at 1000 x 700" sized 1000 700
xdotool windowmove "$window" 120 90
moved() { read_geometry; [ "$AX" = 120 ] && [ "$AY" = 90 ]; }
wait_for "the window moved to (120, 90)" moved
wait_for "the picture at scale 1 after the move" picture_at 1 283 133

xdotool windowactivate --sync "$window" key F11
wait_for "full screen" full_screen
wait_for "the full-screen window" sized 1600 1200
wait_for "the picture at scale 2, centred on the screen" picture_at 2 367 167
shot full-screen
# The about cell at the bottom left, then German and the sound switch on the about panel.
click_client 8 425 2 367 167
# The about panel's ring covers pixels that are black behind the cube on the game screen.
about_open() { client_lit 112 112 2 367 167 && client_lit 321 321 2 367 167; }
wait_for "the about panel" about_open
shot about
click_client 218 289 2 367 167
wait_for "German kept" has_setting language=de
click_client 269 289 2 367 167
wait_for "the sound switched off and kept" has_setting sound=0
# Esc closes the panel; then it leaves full screen, and the window is where it was.
xdotool key Escape
about_closed() { ! client_lit 112 112 2 367 167; }
wait_for "the about panel closed by Esc" about_closed
xdotool key Escape
wait_for "full screen left" not_full_screen
wait_for "the window back at 1000 x 700" sized 1000 700
wait_for "the window back at (120, 90)" moved
wait_for "the picture at scale 1 again" picture_at 1 283 133
shot back

# The quit cross, then yes: the game ends and keeps the window as it was.
click_client 424 8 1 283 133
quit_open() { client_lit 128 303 1 283 133; }
wait_for "the quit panel" quit_open
click_client 152 280 1 283 133
ended() { ! kill -0 "$game" 2>/dev/null; }
wait_for "the game to end by its quit panel" ended
wait "$game" || fail "the game ended with status $?"
for kept in width=1000 height=700 x=120 y=90 fullscreen=0 maximized=0 language=de sound=0; do
  has_setting "$kept" || fail "the settings do not keep $kept: $(cat "$settings")"
done

# Started again: the same size, place, language and sound.
printf 'state\nwait 60000\nexit\n' >"$work/script.txt"
start_game --script "$work/script.txt" --settings
wait_for "the window at 1000 x 700" sized 1000 700
wait_for "the window at (120, 90)" moved
wait_for "the picture at scale 1" picture_at 1 283 133
shot started-again
wait_for "the state line" stated
grep -q '"language":2' "$work/state.json" || fail "not in German: $(cat "$work/state.json")"
grep -q '"sound":0' "$work/state.json" || fail "the sound is on: $(cat "$work/state.json")"
echo "window resized to 1000 x 700, maximised and full screen with the picture centred at scale 1, 2 and 2;" \
  "clicks at the new places pressed their controls; started again at 1000 x 700 at (120, 90), in German, without sound"
