# Starting a private Xvfb, for the scripts that need a display when there
# is none. Sourced, not run.
#
# Xvfb picks a free display number itself (-displayfd), so several can
# start at once without racing for the same number.

# start_xvfb NAME WORK LOG [detached]
#   Starts Xvfb with its output in LOG (detached: in a session of its own,
#   so that nothing waiting on this script's output waits on it), using a
#   pipe made in the directory WORK, and waits up to 20 s for it to accept
#   clients. Sets xvfb_pid as soon as it runs and xvfb_number once it
#   answers. When there is no Xvfb, or it does not start, says so under
#   NAME and returns 127 or 1 (a server that did not start is ended).
start_xvfb() {
  local name=$1 work=$2 log=$3 detached=${4:-}
  if ! command -v Xvfb >/dev/null; then
    echo "$name: no \$DISPLAY and no Xvfb (scripts/install-dependencies --windows installs it)" >&2
    return 127
  fi
  local launch=(Xvfb)
  [ "$detached" = detached ] && launch=(setsid Xvfb)
  mkfifo "$work/display"
  "${launch[@]}" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$work/display" </dev/null >"$log" 2>&1 &
  xvfb_pid=$!
  # Xvfb writes the number once it accepts clients; it closes the pipe
  # without one if it fails to start.
  xvfb_number=
  read -r -t 20 xvfb_number <"$work/display" || true
  if [ -z "$xvfb_number" ]; then
    echo "$name: Xvfb did not start:" >&2
    cat "$log" >&2
    kill "$xvfb_pid" 2>/dev/null || true
    return 1
  fi
}
