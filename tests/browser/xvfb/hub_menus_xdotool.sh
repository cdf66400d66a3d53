#!/usr/bin/env bash
# Starts the program on the sample library under Xvfb and uses its menus as a user does:
#   Collections > Music > Direct Access... > the second cardlinker, chosen with Ctrl held (shown,
#   not launched); Edit > Copy To > the first other collection; File > Delete, answered with Enter;
#   Ctrl+Q. Then checks on disk what the menus did. Usage: hub_menus_xdotool.sh BIN_DIR WORK_DIR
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
env -u QT_QPA_PLATFORM CARDLINKER_INSTANCE="cardlinker-xdotool-$$" "$bin/cardlinker" --home "$home" \
  >"$work/program.log" 2>&1 &
program=$!
trap 'kill $program 2>/dev/null || true' EXIT

find_window() { # the first visible window whose name matches, waiting for it at most 20 s
  timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1
}
window=$(find_window "Cardlinker Browser")
[ -n "$window" ] || { echo "the program showed no window" >&2; exit 1; }
sleep 1 # the first show completes on the event loop

step() { # keys to press, one after another, with a moment for each menu to open
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.4
  done
}
open_file_menu() { # the menu bar's first title, clicked
  xdotool mousemove --window "$window" 14 10 click 1
  sleep 0.5
}
wait_for() { # a condition that must come true within 10 s
  for _ in $(seq 50); do
    if eval "$1"; then return 0; fi
    sleep 0.2
  done
  echo "not reached: $1" >&2
  import -window root "$work/failed.png" || true
  exit 1
}

# Collections is the fourth title: File > Edit > Mode > Collections.
open_file_menu
step Right Right Right # Collections, its first collection active
step Down Right        # Music, its menu opens on "Open Preview Window"
step Down Right        # Direct Access..., its list opens on the first cardlinker
step Down
import -window root "$work/direct-access.png"
step ctrl+Return       # the second cardlinker, shown without launching

# Edit > Copy To: Music, the current folder, is disabled; Contacts is the first entry.
open_file_menu
step Right             # Edit, "Copy" active
step Down Right        # Copy To, its first enabled entry active
import -window root "$work/copy-to.png"
step Return
wait_for '[ -f "$collections/Contacts/Folk Archive Radio.gif" ]'

# File > Delete (its second enabled entry, after "Create New..."), then Enter answers the question
# with "Yes". Without a window manager nobody gives the question the keyboard: it is focused by hand.
open_file_menu
step Down Down Return  # a menu opened by a click has no active entry until the first key
question=$(find_window "^Cardlinker$")
[ -n "$question" ] || { import -window root "$work/failed.png"; echo "Delete asked nothing" >&2; exit 1; }
xdotool windowfocus --sync "$question"
step Return
wait_for '[ ! -e "$collections/Music/Folk Archive Radio.gif" ]'
[ -f "$collections/Music/Chamber Works Vol. 2.gif" ] || { echo "deleted the wrong cardlinker" >&2; exit 1; }

# Ctrl+Q in the hub ends the program through its shutdown.
xdotool windowfocus --sync "$window"
step ctrl+q
for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$program" 2>/dev/null; then echo "Ctrl+Q did not end the program" >&2; exit 1; fi
wait "$program"
trap - EXIT
echo "menus driven under Xvfb: copy and delete reached the disk"
