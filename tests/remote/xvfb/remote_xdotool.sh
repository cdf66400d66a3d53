#!/usr/bin/env bash
# The remote control in a real run: the program under Xvfb over a red root window, driven by xdotool
# with real clicks, checked on screenshots and in the settings file:
#   the window's corners show the root (its outline cuts them away); a skin chosen with Settings >
#   Skin... repaints the hub and the remote; the body drags the remote; its Hide/Show button hides
#   and shows the hub; its Quit button ends the program; a second start puts the remote where it
#   was dragged to. Usage: remote_xdotool.sh BIN_DIR SKINS_DIR WORK_DIR
set -euo pipefail
bin=$1
skins=$2
work=$3

for tool in xvfb-run xdotool import convert compare display; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: install xvfb, xdotool and imagemagick" >&2; exit 1; }
done

if [ -z "${CARDLINKER_XVFB_INNER:-}" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  QT_QPA_PLATFORM=offscreen "$bin/cardlinker-sample-library" "$work/home" >/dev/null
  mkdir -p "$work/home/Settings" "$work/home/Skins"
  cp "$skins"/*.jpg "$work/home/Skins/"
  # A known place for the hub, no first-run preferences, the remote opening at start.
  printf '[Settings]\nXcoordinate=40\nYcoordinate=40\nStartBrowserHidden=No\nremoteFormActive=Yes\n' \
    > "$work/home/Settings/Preferences.ini"
  CARDLINKER_XVFB_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

home=$work/home
settings=$home/Settings/Preferences.ini
convert -size 8x8 xc:red "$work/red.png"
display -window root "$work/red.png" || true # sets the root's background, then ends

program=
start_program() {
  env -u QT_QPA_PLATFORM CARDLINKER_INSTANCE="cardlinker-remote-$$" "$bin/cardlinker" --home "$home" \
    >>"$work/program.log" 2>&1 &
  program=$!
}
trap '[ -n "$program" ] && kill $program 2>/dev/null || true' EXIT

fail() {
  import -window root "$work/failed.png" || true
  echo "$1" >&2
  exit 1
}
find_window() { # the first visible window whose name matches, waiting for it at most 20 s
  timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1 || true
}
wait_for() { # a condition that must come true within 10 s
  for _ in $(seq 50); do
    if eval "$1"; then return 0; fi
    sleep 0.2
  done
  fail "not reached: $1"
}
visible() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)" ]; }
place_of() { # "X Y" of a window
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y"
}
pixel() { # the colour at x,y of a screenshot, as "r,g,b"
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
differs() { # two crops of the same size differ in some pixel
  local changed
  changed=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "${changed%% *}" != "0" ]
}
click_at() { # a click at the window's x,y
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}

start_program
hub=$(find_window "Cardlinker Browser")
[ -n "$hub" ] || fail "the program showed no window"
remote=$(find_window "Cardlinker Remote")
[ -n "$remote" ] || fail "the remote control did not open at start"
sleep 1
read -r rx ry < <(place_of "$remote")
read -r hx hy < <(place_of "$hub")

# The outline: the top left corner shows the red root, the body shows the skin.
import -window root "$work/start.png"
[ "$(pixel "$work/start.png" $((rx + 1)) $((ry + 1)))" = "255,0,0" ] || fail "the remote's corner is not cut away"
[ "$(pixel "$work/start.png" $((rx + 80)) $((ry + 325)))" != "255,0,0" ] || fail "the remote's body is missing"

# Settings > Skin...: the next skin in the list, chosen with the keyboard, then Select.
convert "$work/start.png" -crop "161x339+$rx+$ry" +repage "$work/remote-before.png"
convert "$work/start.png" -crop "600x200+$hx+$((hy + 60))" +repage "$work/hub-before.png"
settings_title=445 # the eighth title of the menu bar
click_at "$hub" $settings_title 10
xdotool key Down Down Return
chooser=$(find_window "Select a skin")
[ -n "$chooser" ] || fail "Skin... opened no chooser"
xdotool windowfocus --sync "$chooser"
xdotool key Down
sleep 0.3
xdotool key Return
wait_for '! visible "Select a skin"'
wait_for 'visible "Cardlinker Remote"'
sleep 1
remote=$(find_window "Cardlinker Remote")
import -window root "$work/skinned.png"
convert "$work/skinned.png" -crop "161x339+$rx+$ry" +repage "$work/remote-after.png"
convert "$work/skinned.png" -crop "600x200+$hx+$((hy + 60))" +repage "$work/hub-after.png"
differs "$work/remote-before.png" "$work/remote-after.png" || fail "the remote kept its old skin"
differs "$work/hub-before.png" "$work/hub-after.png" || fail "the hub kept its old skin"
[ "$(place_of "$remote")" = "$rx $ry" ] || fail "the remote moved when its skin changed"

# The body drags the remote.
xdotool mousemove $((rx + 80)) $((ry + 325)) mousedown 1
sleep 0.2
xdotool mousemove $((rx + 110)) $((ry + 345))
sleep 0.2
xdotool mousemove $((rx + 140)) $((ry + 365)) mouseup 1
sleep 0.5
read -r mx my < <(place_of "$remote")
[ "$mx $my" = "$((rx + 60)) $((ry + 40))" ] || fail "dragging moved the remote to $mx $my"

# The Hide/Show button (the second of the lower row) hides the hub and brings it back.
click_at "$remote" 52 286
wait_for '! visible "Cardlinker Browser"'
click_at "$remote" 52 286
wait_for 'visible "Cardlinker Browser"'

# The Quit button ends the program; the remote's place and the skin are kept.
click_at "$remote" 136 286
for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$program" 2>/dev/null; then fail "Quit did not end the program"; fi
wait "$program" || true
grep -q "^remoteLeft=$mx" "$settings" || fail "remoteLeft not kept: $(grep remote "$settings")"
grep -q "^remoteTop=$my" "$settings" || fail "remoteTop not kept"
grep -q "^skinToUse=Ocean glass.jpg" "$settings" || fail "the chosen skin was not kept"

# A second start: the remote opens where it was left.
start_program
remote=$(find_window "Cardlinker Remote")
[ -n "$remote" ] || fail "the remote did not open at the second start"
sleep 1
[ "$(place_of "$remote")" = "$mx $my" ] || fail "the remote opened at $(place_of "$remote"), not $mx $my"
click_at "$remote" 136 286
for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$program" 2>/dev/null; then fail "Quit did not end the second run"; fi
trap - EXIT
echo "remote driven under Xvfb: outline, skin change, drag, hide/show, quit and its place across a restart"
