#!/usr/bin/env bash
# Paste and Convert and the global Ctrl+D in a real run: the program under Xvfb with the capture key
# on. First a picture put on the clipboard with xclip becomes a new cardlinker through the hub's
# Ctrl+U and "Enter Information Manually", saved with Ctrl+Shift+S and checked on disk. Then, with
# the browser the program controls in front showing a page served on 127.0.0.1, Ctrl+D typed into
# the browser reaches the program, whose create wizard opens on the page's title and address. Its
# "Capture Graphics" shows the page's own picture (the wizard covers the browser meanwhile), on which
# a drag marks part of the page's green block. OK hands the banner to the editor, which saves it
# through the Save As dialog into another collection chosen with a click; the file holds the page's
# title and address and the banner with the green picture.
# Usage: capture_xdotool.sh BIN_DIR WORK_DIR
set -euo pipefail
bin=$1
work=$2

for tool in xvfb-run xdotool xclip import convert chromium; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: install xvfb, xdotool, xclip, imagemagick and chromium" >&2; exit 1; }
done

if [ -z "${CARDLINKER_XVFB_INNER:-}" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  QT_QPA_PLATFORM=offscreen "$bin/cardlinker-sample-library" "$work/home" >/dev/null
  mkdir -p "$work/home/Settings"
  printf '[Settings]\nXcoordinate=0\nYcoordinate=0\nStartBrowserHidden=No\nremoteFormActive=No\nbrowserHotKeyCapture=On\nhowToCapture=No\nuseSmartBackground=No\n' \
    > "$work/home/Settings/Preferences.ini"
  # A fixed display when asked for one (CARDLINKER_XVFB_SERVER=N), else the first free one.
  server=(-a)
  [ -n "${CARDLINKER_XVFB_SERVER:-}" ] && server=(-n "$CARDLINKER_XVFB_SERVER")
  CARDLINKER_XVFB_INNER=1 exec xvfb-run "${server[@]}" -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

home=$work/home
collections=$home/Cardlinkers/Collections
profile="$home/Settings/Browser profile"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The browser's own processes, found by our profile folder (its start script may have left them).
  for dir in /proc/[0-9]*; do
    if { tr '\0' '\n' <"$dir/cmdline"; } 2>/dev/null | grep -qxF -- "--user-data-dir=$profile"; then
      kill "${dir#/proc/}" 2>/dev/null || true
    fi
  done
}
trap cleanup EXIT
fail() {
  import -window root "$work/failed.png" || true
  echo "$1" >&2
  exit 1
}
wait_for() { # a condition that must come true within 20 s
  for _ in $(seq 100); do
    if eval "$1"; then return 0; fi
    sleep 0.2
  done
  fail "not reached: $1"
}

find_window() { # the first visible window whose name matches, waiting for it at most 40 s
  # A search fails when a window closes while it looks: it is simply asked again.
  local found
  for _ in $(seq 200); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    sleep 0.2
  done
  return 1
}
click_at() { # a click at x y inside a window; negative numbers count from its right or bottom edge
  local x=$2 y=$3
  eval "$(xdotool getwindowgeometry --shell "$1")"
  [ "$x" -lt 0 ] && x=$((WIDTH + x))
  [ "$y" -lt 0 ] && y=$((HEIGHT + y))
  xdotool mousemove --window "$1" "$x" "$y" click 1
}
most_common_colour() { # the colour most pixels of a picture have, as #RRGGBB
  # Read to the end (no head): a writer cut short would end the script with SIGPIPE.
  convert "$1" -format %c histogram:info:- | sort -rn | sed -n '1s/.*\(#[0-9A-F]\{6\}\).*/\1/p'
}
pixels_of_colour() { # how many pixels of a picture have that colour (exactly, or within fuzz $3)
  convert "$1" -alpha off -fuzz "${3:-0}" -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:round(mean*w*h)]' info:
}
gif_size() { # width x height of a GIF file, from its screen descriptor
  /usr/bin/python3 -c 'import struct, sys; print("%dx%d" % struct.unpack("<HH", open(sys.argv[1], "rb").read(10)[6:10]))' "$1"
}
save_as() { # Ctrl+Shift+S in the editor, the name typed over the proposed one; waits for the file
  xdotool windowfocus --sync "$1"
  xdotool key ctrl+shift+s
  local dialog
  dialog=$(find_window "^Save Cardlinker Banner$" || true)
  [ -n "$dialog" ] || fail "Save As showed no dialog"
  xdotool windowfocus --sync "$dialog"
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
  wait_for "[ -n \"\$(find \"$collections\" -name \"$2.gif\")\" ]"
  find "$collections" -name "$2.gif" | head -1
}

# The page, on a port of its own.
mkdir -p "$work/site"
page_green='#00a040' # a block of it in the page's top left corner, 300 x 100
printf '<!DOCTYPE html><html><head><title>Hot Key Page</title></head><body style="margin:0">
<div style="width:300px;height:100px;background:%s"></div><h1>Hot Key Page</h1></body></html>' "$page_green" \
  > "$work/site/index.html"
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$work/site" 0 >"$work/server.log" 2>&1 &
pids+=($!)
wait_for 'grep -q "port [0-9]*" "$work/server.log"'
port=$(grep -o 'port [0-9]*' "$work/server.log" | head -1 | cut -d' ' -f2)
address="http://127.0.0.1:$port/"

env -u QT_QPA_PLATFORM CARDLINKER_INSTANCE="${CARDLINKER_INSTANCE:-cardlinker-capture-$$}" "$bin/cardlinker" --home "$home" \
  >"$work/program.log" 2>&1 &
program=$!
pids+=("$program")
hub=$(find_window "Cardlinker Browser" || true)
[ -n "$hub" ] || fail "the program showed no window"
sleep 2 # start-up completes on the hub's heartbeat, and with it the capture key is taken

# --- Paste and Convert: a 200 x 40 picture from the clipboard ---
convert -size 200x40 xc:'#3060c0' "$work/banner.png"
xclip -quiet -selection clipboard -t image/png -i "$work/banner.png" >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
xdotool windowfocus --sync "$hub"
xdotool key ctrl+u
window=$(find_window "^Capture Banner and Convert to Cardlinker$" || true)
[ -n "$window" ] || fail "Paste and Convert showed no capture window"
sleep 1
import -window root "$work/paste-window.png"
xdotool windowfocus --sync "$window"
xdotool key Tab space # from "DO IT!" on to "Enter Information Manually"
wait_for '[ -z "$(xdotool search --onlyvisible --name "^Capture Banner and Convert to Cardlinker$" 2>/dev/null)" ]'
editor=$(find_window "^Cardlinker Editor$" || true)
[ -n "$editor" ] || fail "the editor did not show"
import -window root "$work/pasted.png"
xdotool windowfocus --sync "$editor"
xdotool type --delay 20 "Pasted |x|x| ]"
pasted=$(save_as "$editor" "pasted banner")
[ "$(gif_size "$pasted")" = 200x40 ] || fail "the pasted banner is $(gif_size "$pasted"), not 200x40"
"$bin/cardlinker-tool" show --json "$pasted" | grep -qF '"siteName":"Pasted |x|x| ]"' ||
  fail "the pasted cardlinker lacks its typed name: $("$bin/cardlinker-tool" show --json "$pasted")"

# --- Ctrl+D with the browser in front ---

# The browser the program controls (its own profile), in front with the page.
mkdir -p "$profile"
root_flag=()
[ "$(id -u)" = 0 ] && root_flag=(--no-sandbox)
chromium --user-data-dir="$profile" --remote-debugging-port=0 --no-first-run --no-default-browser-check \
  --disable-background-networking --password-store=basic "${root_flag[@]}" --window-position=200,300 \
  --window-size=900,600 "$address" >"$work/browser.log" 2>&1 &
pids+=($!)
page=$(find_window "Hot Key Page" || true)
[ -n "$page" ] || fail "the browser showed no page"
xdotool windowfocus --sync "$page"
sleep 1
import -window root "$work/before.png"

xdotool key ctrl+d
# The create wizard opens on the page's title and address, over the editor that holds them.
wizard=$(find_window "^Create a Cardlinker$" || true)
[ -n "$wizard" ] || fail "Ctrl+D opened no create wizard"
sleep 1
import -window root "$work/wizard.png"
# "Capture Graphics" (below the banner, on the left) shows the page's picture over the whole screen,
# where a drag marks 200 x 50 pixels inside the green block.
click_at "$wizard" 67 116
marker=$(find_window "^Screen Capture$" || true)
[ -n "$marker" ] || fail "Capture Graphics showed no capture window"
sleep 1
import -window root "$work/marking.png"
[ "$(pixels_of_colour "$work/marking.png" "$page_green")" -ge $((300 * 100)) ] ||
  fail "the capture window does not show the page's picture"
xdotool mousemove 50 20 mousedown 1 mousemove 150 45 mousemove 249 69 mouseup 1
wait_for '[ -z "$(xdotool search --onlyvisible --name "^Screen Capture$" 2>/dev/null)" ]'
sleep 1
import -window root "$work/wizard-captured.png"
# Its OK, the button left of Cancel in the bottom right corner, hands the banner to the editor.
click_at "$wizard" -138 -23
wait_for '[ -z "$(xdotool search --onlyvisible --name "^Create a Cardlinker$" 2>/dev/null)" ]'
editor=$(find_window "^Cardlinker Editor$" || true)
[ -n "$editor" ] || fail "the editor did not show after the wizard"
sleep 1
import -window "$editor" "$work/captured.png"

# Save As, into "Science" (the fourth line of the collection tree), under the name proposed from the
# page's address.
xdotool windowfocus --sync "$editor"
xdotool key ctrl+shift+s
dialog=$(find_window "^Save Cardlinker Banner$" || true)
[ -n "$dialog" ] || fail "Save As showed no dialog for the captured cardlinker"
sleep 0.5
click_at "$dialog" 77 88
sleep 0.5
import -window root "$work/save-as.png"
click_at "$dialog" -105 -51 # "Save"
captured="$collections/Science/127.0.0.1.gif"
wait_for '[ -f "$captured" ]'
wait_for '[ -z "$(xdotool search --onlyvisible --name "^Save Cardlinker Banner$" 2>/dev/null)" ]'
sleep 1
import -window "$editor" "$work/saved.png"

shown=$("$bin/cardlinker-tool" show --json "$captured")
grep -qF '"siteName":"Hot Key Page"' <<<"$shown" || fail "the captured cardlinker lacks the page's title: $shown"
grep -qF "\"siteAddress\":\"$address\"" <<<"$shown" || fail "the captured cardlinker lacks $address: $shown"
[ "$(gif_size "$captured")" = 468x60 ] || fail "the captured banner is $(gif_size "$captured"), not 468x60"
# The wizard's banner: the marked green with the page's title written over it, shown by the editor.
green=$(pixels_of_colour "$captured" "$page_green" 8%)
[ "$green" -ge $((200 * 50 / 3)) ] && [ "$green" -le $((200 * 50)) ] ||
  fail "the captured banner has $green pixels of the page's green, not the marked 200 x 50"
background=$(most_common_colour "$captured")
in_banner=$(pixels_of_colour "$captured" "$background")
[ "$in_banner" -lt $((468 * 60 * 95 / 100)) ] || fail "the captured banner is all $background: nothing on it"
for shot in captured saved; do
  [ "$(pixels_of_colour "$work/$shot.png" "$background")" -ge "$in_banner" ] ||
    fail "the editor does not show the captured banner (too little $background on $shot.png)"
done
echo "pasted into $pasted; Ctrl+D with the browser in front captured $address into $captured"
