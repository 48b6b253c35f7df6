# Sourced by the scripts that need a real X server: starts Xvfb on a display it picks itself
# (others may run at the same time), exports DISPLAY and ends the server on exit. The server
# stays up between clients (-noreset): a reset refuses the next program for a moment.
# Needs $work, a folder of the caller's that the caller removes.
xvfb_start() {
  Xvfb -displayfd 9 -screen 0 "${1:-800x600x24}" -nolisten tcp -noreset 9>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  [ -s "$work/display" ] || { echo "xvfb: Xvfb did not start" >&2; exit 2; }
  export DISPLAY=":$(cat "$work/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}
xvfb_stop() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  return 0
}
