#!/usr/bin/env bash
# The start of an end-to-end run, sourced by the runs with their two
# arguments (the build folder and the source folder): the real stand-in
# server with the sample scenarios and the real client on a virtual display;
# the login is typed in as a user would, and the start-up's requests are
# checked in the stand-in's log. Leaves the client logged in at the main
# window, with the helpers below for the roads.
set -euo pipefail
build="$1"
source_dir="$2"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# A home of the run's own, empty: nothing started here reads or writes the
# home of whoever runs the tests.
export HOME="$work/home"
mkdir -p "$HOME"

# Every wait below is for something to happen (a file written, a window
# mapped, a request logged, the client gone), checked every tenth of a
# second against one deadline for the whole run: a loaded machine (or a build
# under the sanitizers) may spend it on any step, and the deadline still ends
# the run with its reason before the test's own timeout would.
deadline=$((SECONDS + 100))
wait_until() {
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# A port nothing answers on, below the range the system hands out to outgoing
# connections (a port taken that way cannot be listened on either).
free_port() {
  local p
  while :; do
    p=$((20000 + RANDOM % 12000))
    (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return; }
  done
}

# The stand-in has started listening, or has ended.
standin_settled() {
  grep -q 'listening on' "$work/standin.out" && return 0
  ! kill -0 "$standin" 2>/dev/null
}

# The stand-in on two free ports. A port another program takes between the
# look and the stand-in's listen (the tests run side by side) gives two new
# ones. The client's first request goes to the stand-in: it has to be
# listening before the client starts.
mkdir -p "$work/config"
for attempt in 1 2 3 4 5; do
  port_service=$(free_port)
  service=$(free_port)
  while [ "$service" = "$port_service" ]; do service=$(free_port); done
  cat >"$work/config/drangur.ini" <<INI
[Socket Drangur]
Server=127.0.0.1
PortServer=$port_service
Encryption=None
Timeout=10
INI
  printf 'request 777 "RBkorvale"\n  row %s\n' "$service" >"$work/ports.txt"
  rm -f "$work/requests.log"
  "$build/standin/korvale-standin" --scenario "$source_dir/standin/sample" --scenario "$work/ports.txt" \
    --listen "$port_service" --listen "$service" --log "$work/requests.log" >"$work/standin.out" 2>&1 &
  standin=$!
  pids+=($standin)
  wait_until standin_settled || { echo "the stand-in is not listening"; cat "$work/standin.out"; exit 1; }
  grep -q 'listening on' "$work/standin.out" && break
  grep -q 'cannot listen' "$work/standin.out" && [ "$attempt" -lt 5 ] ||
    { echo "the stand-in ended"; cat "$work/standin.out"; exit 1; }
done

# The X server takes a display number no other server holds (another test's,
# or a lock left behind) and writes it when it is ready. A loaded machine (or
# a build under the sanitizers) can take a while to start it.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.out" 2>&1 &
pids+=($!)
wait_until test -s "$work/display" || { echo "no X server"; cat "$work/xvfb.out"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

export KORVALE_CONFIG_DIR="$work/config" QT_QPA_PLATFORM=xcb LC_ALL=is_IS.UTF-8 LANG=is_IS.UTF-8
# A session bus address that answers at once that there is none. With no
# address at all, the bus library forks a launcher to look for a bus when the
# client first asks whether assistive technology listens; in a build under
# the address sanitizer that child can hang for good between the fork and
# the launcher's start (it allocates memory there while another thread of the
# client held the allocator's lock), and the login dialog never comes.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
export XDG_CONFIG_HOME="$work/xdg" XDG_CACHE_HOME="$work/cache"
"$build/app/korvale" >"$work/client.out" 2>&1 &
client=$!
pids+=($client)

# A window with this title that is on the screen (a window is named before it
# is mapped, and keys sent to it then are lost).
shown() {
  win=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
  [ -n "$win" ]
}
# The window has the keyboard: asked for again until the X server says so.
focused() {
  xdotool windowfocus "$1" 2>/dev/null || true
  [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ]
}

# The login dialog, on the screen and with the keyboard before anything is typed.
# What was there instead, when it never comes.
no_dialog() {
  echo "no login dialog"
  kill -0 "$client" 2>/dev/null && echo "the client is running" || echo "the client ended"
  echo "windows:"; xdotool search --name '.' getwindowname %@ 2>/dev/null | sort | uniq -c || true
  echo "requests:"; cat "$work/requests.log" 2>/dev/null || true
  cat "$work/client.out"
}
wait_until shown '^Aðgangur$' || { no_dialog; exit 1; }
login=$win
wait_until focused "$login" || { echo "the login dialog never had the keyboard"; exit 1; }
xdotool type --delay 20 "prufa"
xdotool key Tab
xdotool type --delay 20 "prufa1"
xdotool key Return

# The start-up ends with the report menu's name requests.
wait_until grep -q '^448	102;' "$work/requests.log" || { echo "no report menu"; cat "$work/client.out"; exit 1; }
sleep 0.5
kill -0 "$client" || { echo "the client ended"; cat "$work/client.out"; exit 1; }

# Requests only; the log also has a line for each open and close.
requests() { grep -v -E '^(open|close|dropped)'$'\t' "$work/requests.log"; }
got=$(requests | cut -f1,2 | tr '\t' ' ')
expected="777 RBkorvale
111 prufa;*****;
113 
861 312;
708 
472 
664 
445 ;
291 312;prufa;
204 "
if [ "$(printf '%s\n' "$got" | head -n 10)" != "$expected" ]; then
  echo "start-up requests differ:"; printf '%s\n' "$got"; exit 1
fi
printf '%s\n' "$got" | sed -n '11p' | grep -q '^657 KORVALE;1;3;62;' || { echo "no version check"; printf '%s\n' "$got"; exit 1; }
printf '%s\n' "$got" | grep -q '^315 KORVREPORT;' || { echo "no report list"; exit 1; }

# The requests logged so far; a key, then the wait for the number of requests
# it asks for. The windows inside the main window are out of xdotool's sight,
# their requests are not.
request_count() { requests | wc -l; }
at_least() { (($(request_count) >= $1)); }
road_key() {
  local before
  before=$(request_count)
  xdotool key "$1"
  wait_until at_least $((before + $2)) || { echo "not all asked after $1"; requests | tail -n5; exit 1; }
  kill -0 "$client" 2>/dev/null || { echo "the client ended after $1"; cat "$work/client.out"; exit 1; }
}
