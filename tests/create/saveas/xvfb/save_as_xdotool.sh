#!/usr/bin/env bash
# The editor's Save As in a real run: the program on the sample library under Xvfb, driven by
# xdotool with real keys. Mode > Editor opens the hub's cardlinker in the editor; a new site name is typed;
# Ctrl+Shift+S opens "Save Cardlinker Banner"; a name leading out of the collections is refused;
# the next collection is chosen in the tree with the keyboard and a name typed and saved with Enter.
# Then checks on disk what was saved. Usage: save_as_xdotool.sh BIN_DIR WORK_DIR
set -euo pipefail
bin=$1
work=$2

for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: install xvfb, xdotool and imagemagick" >&2; exit 1; }
done

if [ -z "${CARDLINKER_XVFB_INNER:-}" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  QT_QPA_PLATFORM=offscreen "$bin/cardlinker-sample-library" "$work/home" >/dev/null
  mkdir -p "$work/home/Settings"
  # A known place for the window, and no first-run preferences.
  printf '[Settings]\nXcoordinate=0\nYcoordinate=0\nStartBrowserHidden=No\nremoteFormActive=No\n' > "$work/home/Settings/Preferences.ini"
  CARDLINKER_XVFB_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

home=$work/home
collections=$home/Cardlinkers/Collections
env -u QT_QPA_PLATFORM CARDLINKER_INSTANCE="cardlinker-saveas-$$" "$bin/cardlinker" --home "$home" \
  >"$work/program.log" 2>&1 &
program=$!
# On a failure the program may sit in a modal dialog: it is ended for certain.
trap 'kill $program 2>/dev/null; sleep 2; kill -9 $program 2>/dev/null || true' EXIT

find_window() { # the first visible window whose name matches, waiting for it at most 20 s
  timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1
}
fail() {
  import -window root "$work/failed.png" || true
  echo "$1" >&2
  exit 1
}
step() { # keys to press, one after another, with a moment for each to take effect
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.3
  done
}
wait_for() { # a condition that must come true within 10 s
  for _ in $(seq 50); do
    if eval "$1"; then return 0; fi
    sleep 0.2
  done
  fail "not reached: $1"
}

hub=$(find_window "Cardlinker Browser")
[ -n "$hub" ] || fail "the program showed no window"
sleep 1 # the first show completes on the event loop
# The sample library opens on its first collection; its first cardlinker is the one edited.
first=$(ls "$collections/Contacts" | head -1)

# Mode > Editor, from the menu bar's first title clicked: File > Edit > Mode.
xdotool mousemove --window "$hub" 14 10 click 1
sleep 0.5
step Right Right Down Return
editor=$(find_window "^Cardlinker Editor$")
[ -n "$editor" ] || fail "Mode > Editor opened no editor"
# Without a window manager nobody gives a window the keyboard: each is focused by hand.
xdotool windowfocus --sync "$editor"
sleep 0.5
xdotool type --delay 20 "Reading Circle" # the site name has the keyboard, selected
step ctrl+shift+s
dialog=$(find_window "^Save Cardlinker Banner$")
[ -n "$dialog" ] || fail "Save As showed no dialog"
xdotool windowfocus --sync "$dialog"
sleep 0.5
import -window root "$work/save-as.png"

# A name that leads out of the collections is refused with a message, answered with Enter.
step ctrl+a
xdotool type --delay 20 "../escaped"
step Return
message=$(find_window "^Cardlinker$")
[ -n "$message" ] || fail "../escaped was not refused"
import -window root "$work/refused.png"
xdotool windowfocus --sync "$message"
step Return
[ ! -e "$home/Cardlinkers/escaped.gif" ] || fail "a file was written outside the collections"

# From the name field, Shift+Tab twice reaches the tree: Down chooses the next collection (Music).
xdotool windowfocus --sync "$dialog"
step shift+Tab shift+Tab Down Tab Tab ctrl+a
xdotool type --delay 20 "Reading Circle"
import -window root "$work/typed.png"
step Return
wait_for '[ -f "$collections/Music/Reading Circle.gif" ]'
[ -f "$collections/Contacts/$first" ] || fail "the edited cardlinker's own file is gone"
sleep 1
import -window root "$work/saved.png"

# An end signal runs the program's whole shutdown.
kill -TERM "$program"
for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.2; done
kill -0 "$program" 2>/dev/null && fail "the program did not end"
wait "$program" || true
trap - EXIT
echo "Save As driven under Xvfb: the cardlinker was saved into the chosen collection"
