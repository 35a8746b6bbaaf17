#!/usr/bin/env bash
# Runs a command on a virtual display of its own with the openbox window manager, so window
# tests see how a desktop stacks, activates and places the program's windows.
#
#   scripts/with-wm.sh COMMAND [ARGUMENTS...]
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENTS...]" >&2; exit 2; }
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "with-wm.sh: $tool is missing (run scripts/deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/kvwm.XXXX)
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The server picks a free display number itself and writes it to the pipe once it listens.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r -t 30 number <"$work/display" || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"
unset WAYLAND_DISPLAY
# The program must stay on this display, where the window manager is.
unset KV_OWN_DISPLAY

# A private configuration folder: no session or menu files of the user change the manager.
# On a busy machine openbox has now and then failed to open a display that had just announced
# itself; it is started again, up to three times, before the run counts as failed.
start_wm() {
  XDG_CONFIG_HOME="$work/config" openbox --sm-disable >>"$work/openbox.log" 2>&1 &
  wm_pid=$!
}
start_wm
starts=1
for _ in $(seq 1 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  if ! kill -0 "$wm_pid" 2>/dev/null; then
    [ $starts -lt 3 ] || { cat "$work/openbox.log" >&2; exit 1; }
    sleep 0.5
    start_wm
    starts=$((starts + 1))
  fi
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  { echo "with-wm.sh: openbox did not start" >&2; exit 1; }

status=0
"$@" || status=$?
exit $status
