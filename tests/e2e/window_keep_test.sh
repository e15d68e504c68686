#!/usr/bin/env bash
# A game the player comes back to, in the real window under a window manager: a game half played
# is kept when the window manager asks the window to close and when the session ends (SIGTERM),
# and the next start continues it with the same position, presses, deal and clock; Ctrl+C puts
# the deal's code on the X clipboard and Ctrl+V plays the code found there; the day's deal (D) is
# the same in two folders whose clocks say the same date, and another on the next day.
set -euo pipefail
[ -n "${TRACE:-}" ] && set -x
plix=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
start_x 1024x768
play=$work/play
mkdir -p "$play"
# Kept settings in the play folder: no welcome covers the cube.
: >"$play/plix.cfg"
seconds_of() { echo $((10#${1%%:*} * 60 + 10#${1##*:})); }

# Two presses by the keyboard, then a state line; the game goes on in the window.
printf 'wait 500\nkey tab\nkey enter\nwait 1000\nkey tab\nkey enter\nwait 2500\nstate\n' >"$work/half.txt"
start_game --script "$work/half.txt" --keep-game
wait_for "the state line of the half-played game" stated
buttons=$(state_field buttons) presses=$(state_field presses) deal=$(state_field deal)
elapsed=$(state_field elapsed) game_number=$(state_field game)
[ "$presses" = 2 ] || fail "two presses made $presses: $(cat "$work/state.json")"

# The window manager's close (openbox's Alt+F4) keeps the game as the request arrives; the session
# ending then ends the game in order.
xdotool windowactivate --sync "$window" key alt+F4
kept() { [ -s "$play/plix.game" ]; }
wait_for "the game kept at the window manager's close" kept
kill -TERM "$game"
status=0
wait "$game" || status=$?
[ "$status" = 0 ] || fail "SIGTERM ended the game with status $status"

printf 'state\n' >"$work/again.txt"
start_game --script "$work/again.txt" --keep-game
wait_for "the state line of the continued game" stated
for field in buttons presses deal game_number; do
  name=$field
  [ "$field" = game_number ] && name=game
  [ "$(state_field "$name")" = "${!field}" ] ||
    fail "continued with $name $(state_field "$name"), not ${!field}: $(cat "$work/state.json")"
done
[ "$(seconds_of "$(state_field elapsed)")" -ge "$(seconds_of "$elapsed")" ] ||
  fail "the clock went back from $elapsed: $(cat "$work/state.json")"

# Ctrl+C: the deal's code on the X clipboard, on a line with the game's name.
names=(Alfa Béta Gamma Omega)
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
copied() { [ "$(clipboard)" = "PLIX ${names[$game_number]} $deal" ]; }
xdotool windowactivate --sync "$window" key ctrl+c
wait_for "PLIX ${names[$game_number]} $deal on the clipboard (it holds '$(clipboard)')" copied

# Ctrl+V: the code of another run's deal, put on the clipboard, replaces the deal.
other=$(printf 'state\n' | "$plix" --headless --now 2026-03-01T10:00:00 --script /dev/stdin |
  sed -n 's/.*"deal":"\([^"]*\)".*/\1/p')
[ -n "$other" ] || fail "the headless run gave no deal code"
printf 'PLIX Alfa %s' "$other" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
pids+=($!)
pasted_ready() { [ "$(clipboard)" = "PLIX Alfa $other" ]; }
wait_for "the other code on the clipboard" pasted_ready
xdotool windowactivate --sync "$window" key ctrl+v
sleep 1
kill -TERM "$game"
wait "$game" || fail "SIGTERM ended the game with status $?"
printf 'state\nexit\n' | (cd "$play" && "$plix" --headless --keep-game --script /dev/stdin) >"$work/state.json"
[ "$(state_field deal)" = "$other" ] && [ "$(state_field presses)" = 0 ] ||
  fail "Ctrl+V did not play $other: $(cat "$work/state.json")"

# The day's deal on two clocks that say the same date, in two folders, and on the next day.
export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0
daily_deal() { # folder, date; sets daily to the deal's code
  play=$work/$1
  mkdir -p "$play"
  : >"$play/plix.cfg"
  printf 'key d\nwait 1000\nstate\nexit\n' >"$work/daily.txt"
  launcher=(faketime -f "@$2 12:00:00")
  start_game --script "$work/daily.txt"
  wait "$game" || fail "the day's deal run ended with status $?"
  [ "$(state_field daily)" = true ] || fail "D did not play the day's deal: $(cat "$work/state.json")"
  daily=$(state_field deal)
}
daily_deal one 2026-12-16
first=$daily
daily_deal two 2026-12-16
second=$daily
daily_deal three 2026-12-17
next=$daily
[ "$first" = "$second" ] || fail "two folders on 2026-12-16 got $first and $second"
[ "$first" != "$next" ] || fail "2026-12-17 gave the same deal as the day before, $first"
echo "kept at the window manager's close and SIGTERM, continued with $presses presses from $elapsed;" \
  "Ctrl+C copied $deal, Ctrl+V played $other; the day's deal $first on 2026-12-16 in two folders, $next the next day"
