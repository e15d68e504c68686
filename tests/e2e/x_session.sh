# Sourced by the window tests (moves, sizes, the kept game): an X server of the test's own with a
# window manager, a work folder cleaned up at the end, and waiting for a condition with a clear
# failure.
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# LeakSanitizer would report the X libraries' own one-time allocations; the game's code is checked
# for leaks by the headless tests.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
export SDL_AUDIODRIVER=dummy
# No session bus: left to itself the X libraries' D-Bus start forks to launch one, and under the
# address sanitizer a child forked while another thread holds the allocator's lock never goes on.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-session-bus
# The game's settings go to a folder of the test's own, never to the player's.
export XDG_CONFIG_HOME=$work/config HOME=$work/home
mkdir -p "$HOME"

fail() {
  echo "$*"
  echo "--- the game's standard error:"
  cat "$work/errors.txt" 2>/dev/null || true
  exit 1
}
# Waits up to 60 s for a condition, checking it five times a second.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + 60))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "waited 60 s in vain for $what"
    sleep 0.2
  done
}

# An X server of the size given (e.g. 1600x1200) with openbox managing it.
start_x() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "$1x24" >/dev/null 2>&1 &
  pids+=($!)
  # The server writes its display number and a newline once it accepts clients.
  for _ in $(seq 100); do [ "$(wc -l <"$work/display")" -ge 1 ] && break; sleep 0.1; done
  export DISPLAY=:$(head -1 "$work/display")
  openbox >/dev/null 2>&1 &
  pids+=($!)
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for "the window manager" wm_running
}

# The game in the folder $play, with the options given; its state lines go to $work/state.json.
# Sets game (its process) and window (its X window).
start_game() {
  (cd "$play" && exec "${launcher[@]}" "$plix" "$@" >"$work/state.json" 2>"$work/errors.txt") &
  game=$!
  pids+=("$game")
  window=
  found_window() {
    kill -0 "$game" 2>/dev/null || fail "the game ended before its window showed"
    window=$(xdotool search --onlyvisible --class plix 2>/dev/null | head -1) || true
    [ -n "$window" ]
  }
  wait_for "the game's window" found_window
}
launcher=()
# The value of a field of the last state line, e.g. state_field presses.
state_field() {
  tail -1 "$work/state.json" | sed -n "s/.*\"$1\":\(\"[^\"]*\"\|[-0-9a-z.]*\).*/\1/p" | tr -d '"'
}
stated() { grep -q '"screen"' "$work/state.json"; }
