#!/usr/bin/env bash
# End to end: the real stand-in server with the sample scenarios and the real
# client on a virtual display; the login is typed in as a user would. Checks
# the start-up's requests in the stand-in's log, that the client stays up, and
# that closing it sends the closing request.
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

free_port() {
  local p
  while :; do
    p=$(( 20000 + RANDOM % 30000 ))
    (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return; }
  done
}
port_service=$(free_port)
service=$(free_port)
while [ "$service" = "$port_service" ]; do service=$(free_port); done

mkdir -p "$work/config"
cat >"$work/config/drangur.ini" <<INI
[Socket Drangur]
Server=127.0.0.1
PortServer=$port_service
Encryption=None
Timeout=10
INI
printf 'request 777 "RBkorvale"\n  row %s\n' "$service" >"$work/ports.txt"

"$build/standin/korvale-standin" --scenario "$source_dir/standin/sample" --scenario "$work/ports.txt" \
  --listen "$port_service" --listen "$service" --log "$work/requests.log" >"$work/standin.out" 2>&1 &
pids+=($!)

# The X server takes a display number no other server holds (another test's,
# or a lock left behind) and writes it when it is ready. A loaded machine (or
# a build under the sanitizers) can take a while to start it.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.out" 2>&1 &
pids+=($!)
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "no X server"; cat "$work/xvfb.out"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

export KORVALE_CONFIG_DIR="$work/config" QT_QPA_PLATFORM=xcb LC_ALL=is_IS.UTF-8 LANG=is_IS.UTF-8
export XDG_CONFIG_HOME="$work/xdg" XDG_CACHE_HOME="$work/cache"
"$build/app/korvale" >"$work/client.out" 2>&1 &
client=$!
pids+=($client)

# The login dialog.
win=""
for _ in $(seq 300); do
  win=$(xdotool search --name '^Aðgangur$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no login dialog"; cat "$work/client.out"; exit 1; }
xdotool windowfocus --sync "$win" 2>/dev/null || true
sleep 0.3
xdotool type --delay 20 "prufa"
xdotool key Tab
xdotool type --delay 20 "prufa1"
xdotool key Return

# The start-up ends with the report menu's name requests.
for _ in $(seq 300); do
  grep -q '^448	102;' "$work/requests.log" 2>/dev/null && break
  sleep 0.1
done
sleep 0.5
kill -0 "$client" || { echo "the client ended"; cat "$work/client.out"; exit 1; }

# Requests only; the log also has a line for each open and close.
requests() { grep -v -E '^(open|close|dropped)'$'\t' "$work/requests.log"; }
got=$(requests | cut -f1,2 | tr '\t' ' ')
expected="777 RBkorvale
111 prufa;prufa1;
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

# Quitting (Ctrl+H, then "Já" on the stop question) closes the main window,
# which sends the closing request and ends the client.
main=$(xdotool search --name '^Korvale - Kvarnaborg' | head -n1)
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --window "$main" ctrl+h
# The stop question is a window inside the main window, out of xdotool's
# sight; on a loaded machine (the tests run side by side) it can come late,
# so its "Já" is pressed again while the client is still up.
for _ in 1 2 3; do
  sleep 0.5
  xdotool key Return
  for _ in $(seq 100); do kill -0 "$client" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$client" 2>/dev/null || break
done
if kill -0 "$client" 2>/dev/null; then echo "the client did not end"; exit 1; fi
requests | tail -n1 | grep -q '^999	' || { echo "no closing request"; tail -n3 "$work/requests.log"; exit 1; }
# The opens and closes, each with the port it came in on.
grep -q -E "^open	[^	]+	PortServer	Gestir	$port_service\$" "$work/requests.log" || { echo "no port service open"; cat "$work/requests.log"; exit 1; }
grep -q -E "^open	[^	]+	RBkorvale	gestir	$service\$" "$work/requests.log" || { echo "no working open"; cat "$work/requests.log"; exit 1; }
for _ in $(seq 50); do
  grep -q -E "^(close|dropped)	[^	]+	RBkorvale	[^	]*	$service\$" "$work/requests.log" && break
  sleep 0.1
done
grep -q -E "^(close|dropped)	[^	]+	RBkorvale	[^	]*	$service\$" "$work/requests.log" || { echo "no working close"; cat "$work/requests.log"; exit 1; }
echo "1 passed, 0 failed"
