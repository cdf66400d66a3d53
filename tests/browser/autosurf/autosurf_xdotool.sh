#!/usr/bin/env bash
# Auto Surf in a real run: the program on the sample library under Xvfb with a visible browser.
# "Auto Surf" is chosen in the "Mode" menu; the browser's one surf window must show three sites of
# the channel in turn; Ctrl+Q while surfing must be remembered, the next start must surf again, and
# switching it off in the menu before Ctrl+Q must be remembered too.
# Usage: autosurf_xdotool.sh BIN_DIR WORK_DIR
set -euo pipefail
bin=$1
work=$2

for tool in xvfb-run xdotool import chromium; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: install xvfb, xdotool, imagemagick and chromium" >&2; exit 1; }
done

if [ -z "${CARDLINKER_XVFB_INNER:-}" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  QT_QPA_PLATFORM=offscreen "$bin/cardlinker-sample-library" "$work/home" >/dev/null
  mkdir -p "$work/home/Settings"
  printf '[Settings]\nXcoordinate=0\nYcoordinate=0\nStartBrowserHidden=No\nautoShowInterval=2\nautoShowResetTime=No\nautoShowChannel=1\nremoteFormActive=No\n' \
    > "$work/home/Settings/Preferences.ini"
  printf '[autoSurfChannel1]\r\nScience=autoShow\r\n\r\n[Remote channels]\r\nremoteChannel1=Knowledge\r\n' \
    > "$work/home/Settings/autoSurf.ini"
  CARDLINKER_XVFB_INNER=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

home=$work/home
program=
end_browser() { # the browser the program started runs on a profile folder of this run only
  for pid in $(pgrep -f -- "$home/Settings" || true); do kill "$pid" 2>/dev/null || true; done
}
trap '[ -n "$program" ] && kill $program 2>/dev/null; end_browser' EXIT

start_program() {
  env -u QT_QPA_PLATFORM CARDLINKER_BROWSER_HEADLESS=0 CARDLINKER_INSTANCE="cardlinker-autosurf-$$" \
    "$bin/cardlinker" --home "$home" >>"$work/program.log" 2>&1 &
  program=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Cardlinker Browser$" | head -1)
  [ -n "$window" ] || { echo "the program showed no window" >&2; exit 1; }
  sleep 1
}
fail() {
  import -window root "$work/failed.png" || true
  echo "$1" >&2
  exit 1
}
sites() { # the titles of the visible browser windows
  xdotool search --onlyvisible --class chromium getwindowname %@ 2>/dev/null | grep '\.example' || true
}
watch_sites() { # the distinct sites shown within 20 s, stopping at $1 of them
  local seen=""
  for _ in $(seq 100); do
    seen=$(printf '%s\n%s\n' "$seen" "$(sites)" | grep . | sort -u || true)
    [ "$(printf '%s\n' "$seen" | grep -c .)" -ge "$1" ] && break
    sleep 0.2
  done
  printf '%s\n' "$seen" | grep -c . || true
}
toggle_auto_surf() { # Mode > Auto Surf, the last entry, with the hub raised above the browser
  xdotool windowraise "$window"
  xdotool mousemove --window "$window" 14 10 click 1
  sleep 0.5
  for key in Right Right Up Return; do xdotool key "$key"; sleep 0.4; done
}
quit() {
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+q
  for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$program" 2>/dev/null && fail "Ctrl+Q did not end the program"
  wait "$program" || true
  program=
}
remembered() {
  grep -a '^lastShutWithAutoSurfOn=' "$home/Settings/Preferences.ini" | tr -d '\r'
}

start_program
toggle_auto_surf
[ "$(watch_sites 3)" -ge 3 ] || fail "the surf window did not show three sites"
[ "$(sites | grep -c .)" -eq 1 ] || fail "more than one browser window: $(sites)"
import -window root "$work/surfing.png"
quit
[ "$(remembered)" = "lastShutWithAutoSurfOn=Yes" ] || fail "not remembered as surfing: $(remembered)"

# The start timer switches it on again; a new site shows without any input.
before=$(sites)
start_program
for _ in $(seq 100); do [ "$(sites | sort -u)" != "$(printf '%s\n' "$before" | sort -u)" ] && break; sleep 0.2; done
[ "$(sites | sort -u)" != "$(printf '%s\n' "$before" | sort -u)" ] || fail "the next start did not surf"
toggle_auto_surf
quit
[ "$(remembered)" = "lastShutWithAutoSurfOn=No" ] || fail "switched off but remembered as: $(remembered)"
echo "Auto Surf under Xvfb: three sites in one window, remembered across a restart, switched off"
