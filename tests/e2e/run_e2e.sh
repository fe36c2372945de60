#!/usr/bin/env bash
# End to end: the real stand-in server with the sample scenarios and the real
# client on a virtual display; the login is typed in as a user would. Checks
# the start-up's requests in the stand-in's log, that the client stays up, and
# that closing it sends the closing request.
source "$(dirname "$0")/e2e_start.sh" "$@"

# --- The linking workbench's search under the connection records ---------------
# "&Vinnugögn", the first parcel (L100345), "&Matshlutar", "&Vinnugrunnur"
# (Enter on the linked parcels' box), part 01, "S&kráning", tab "&Eigendur"
# and "Te&ngja" open the workbench; ".." (the button after the land-number
# field) opens "Leit", whose coming up closes the connection records the
# workbench was opened from. "&Til baka" there and "Til &baka" of the
# workbench: the client is still up, asks nothing for the owners list that
# went, and answers the quit below with its closing request and nothing
# before it. The windows inside the main window are out of xdotool's sight,
# their requests are not: each key waits for the requests of the one before.
# The road has a time of its own on top of the run's.
deadline=$((deadline + 60))
wait_until shown '^Korvale - Kvarnaborg' || { echo "no main window"; exit 1; }
wait_until focused "$win" || { echo "the main window never had the keyboard"; exit 1; }
road_key alt+v 9
road_key alt+m 3
road_key alt+v 4
wait_until shown '^Landeignir tengdar 100345$' || { echo "no linked parcels box"; exit 1; }
road_key Return 9
xdotool key Down
road_key alt+k 3
road_key alt+e 2
road_key alt+n 10
wait_until shown '^Tengja matseiningar og fasteignir$' || { echo "no workbench"; exit 1; }
xdotool key Tab
# The search's coming up closes the working-database windows (109 0), and
# the parcel list they uncover runs its row change.
road_key space 5
wait_until shown '^Leit$' || { echo "no search over the workbench"; exit 1; }
requests | cut -f1,2 | grep -q '^109	0$' || { echo "the search closed no working-database window"; requests | tail -n8; exit 1; }
# Its way back switches to the working database again and reads the parcel
# in the workbench's field.
road_key alt+t 3
requests | tail -n3 | cut -f1,2 | tr '\t' ' ' | head -n1 | grep -q '^109 1$' ||
  { echo "no switch back after the search"; requests | tail -n5; exit 1; }
workbench_closed_at=$(request_count)
xdotool key alt+b
gone_workbench() { ! shown '^Tengja matseiningar og fasteignir$'; }
wait_until gone_workbench || { echo "the workbench did not close"; exit 1; }
# Checked once the client has ended below: after "Til &baka" of the workbench
# only the closing request.
nothing_after_workbench() {
  [ "$(requests | tail -n +$((workbench_closed_at + 1)) | cut -f1)" = "999" ] ||
    { echo "asked after the workbench closed:"; requests | tail -n +$((workbench_closed_at + 1)); exit 1; }
}
# --- end of the workbench's road ---------------------------------------------

# Quitting (Ctrl+H, then Enter for "Já", the stop question's default button)
# closes the main window, which sends the closing request and ends the client.
wait_until shown '^Korvale - Kvarnaborg' || { echo "no main window"; exit 1; }
main=$win
wait_until focused "$main" || { echo "the main window never had the keyboard"; exit 1; }
xdotool key --window "$main" ctrl+h
# The stop question is a window inside the main window, out of xdotool's
# sight, and it takes the keyboard when the window is activated; on a loaded
# machine (the tests run side by side) that can come late, so Enter is
# pressed again while the client is still up.
client_gone() { ! kill -0 "$client" 2>/dev/null; }
while ! client_gone && ((SECONDS < deadline)); do
  sleep 0.5
  xdotool key Return
  stop=$((SECONDS + 10))
  until client_gone || ((SECONDS >= stop)); do sleep 0.1; done
done
client_gone || { echo "the client did not end"; tail -n5 "$work/requests.log"; cat "$work/client.out"; exit 1; }
requests | tail -n1 | grep -q '^999	' || { echo "no closing request"; tail -n3 "$work/requests.log"; exit 1; }
nothing_after_workbench
# The opens and closes, each with the port it came in on.
grep -q -E "^open	[^	]+	PortServer	Gestir	$port_service\$" "$work/requests.log" || { echo "no port service open"; cat "$work/requests.log"; exit 1; }
grep -q -E "^open	[^	]+	RBkorvale	gestir	$service\$" "$work/requests.log" || { echo "no working open"; cat "$work/requests.log"; exit 1; }
wait_until grep -q -E "^(close|dropped)	[^	]+	RBkorvale	[^	]*	$service\$" "$work/requests.log" || true
grep -q -E "^(close|dropped)	[^	]+	RBkorvale	[^	]*	$service\$" "$work/requests.log" || { echo "no working close"; cat "$work/requests.log"; exit 1; }
echo "1 passed, 0 failed"
