#!/usr/bin/env bash
# End to end: the valuation-part window that the move window's search closed
# comes back loaded anew. "Sa&meina/flytja" opens the move window; its ".."
# opens "Leit", whose coming up closes the working-database windows (109 0),
# the valuation-part window among them; "&Til baka" there, and the move
# window switches to the working database again (109 1). Its "&Hætta við"
# (the first time) or the move carried out with "&Framkvæma" (the second
# time) shows the valuation-part window again; its "Til &baka", and the main
# window's close box, switch back to the register copy (109 0) before
# anything else, as the window the search closed did.
source "$(dirname "$0")/e2e_start.sh" "$@"
deadline=$((deadline + 90))

move_title='^Flutningur/Sameining á matshlutum$'
# The requests after the first `from`, one a line, as "number text".
lines_after() { requests | tail -n +$(($1 + 1)) | cut -f1,2 | tr '\t' ' '; }
# A request matching the pattern was logged after the first `from`.
logged_after() { lines_after "$1" | grep -q -E "$2"; }
expect_after() { # from, pattern, what is missing when it never comes
  wait_until logged_after "$1" "$2" || { echo "$3"; lines_after "$1"; exit 1; }
}
# Clicks at a place of a window of its own (the move window), as a user
# with the mouse would.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}
focus_title() {
  wait_until shown "$1" || { echo "no window $1"; exit 1; }
  wait_until focused "$win" || { echo "$1 never had the keyboard"; exit 1; }
}

# The valuation parts of L100345 in the working database, then the move
# window over them and its search closed with "&Til baka".
open_move_search_back() {
  focus_title '^Korvale - Kvarnaborg'
  road_key alt+m 3
  road_key alt+v 4
  wait_until shown '^Landeignir tengdar 100345$' || { echo "no linked parcels box"; exit 1; }
  road_key Return 9
  xdotool key alt+m
  focus_title "$move_title"
  move=$win
  local from
  from=$(request_count)
  click_at "$move" 181 81
  focus_title '^Leit$'
  expect_after "$from" '^109 0$' "the search closed no working-database window"
  from=$(request_count)
  xdotool key alt+t
  expect_after "$from" '^109 1$' "no switch back after the search"
  focus_title "$move_title"
}

# The valuation-part window's own close switches back first: the first
# request after it is 109 0, and what the road asks for comes after it.
switched_back_first() { # from, the request that ends the close
  expect_after "$1" "$2" "the close did not end with $2"
  [ "$(lines_after "$1" | head -n1)" = "109 0" ] ||
    { echo "the window shown again closed without switching back first:"; lines_after "$1"; exit 1; }
}

focus_title '^Korvale - Kvarnaborg'
road_key alt+v 9

# First: "&Hætta við", then "Til &baka" of the valuation-part window shown again.
open_move_search_back
from=$(request_count)
xdotool key alt+h
expect_after "$from" '^660 1;100345;$' "the valuation-part window was not read again"
focus_title '^Korvale - Kvarnaborg'
from=$(request_count)
xdotool key alt+b
# Then the parcel list, refreshed at the parcel.
switched_back_first "$from" '^193 312;312;$'

# Then the move carried out: part 02 to L100350, fee "Nei", "Áfram",
# "&Framkvæma"; the main window's close box with the window shown again.
wait_until at_least $((from + 8)) || { echo "the parcel list was not refreshed"; lines_after "$from"; exit 1; }
open_move_search_back
from=$(request_count)
xdotool mousemove --window "$move" 125 81 click --repeat 2 1
xdotool key ctrl+a
xdotool type --delay 20 L100350
xdotool key Tab
expect_after "$from" '^706 100350;$' "the target parcel's parts were not read"
expect_after "$from" '^720 100345;1;$' "the parts of the start parcel were not read again"
click_at "$move" 70 178
click_at "$move" 315 138
expect_after "$from" '^390 100345;02;$' "the part was not offered to move"
sleep 0.3
click_at "$move" 283 405
click_at "$move" 495 477
expect_after "$from" '^389 100345;02;N;' "the move was not planned"
sleep 0.3
click_at "$move" 495 529
expect_after "$from" '^707 100345;100350;02;08;' "the move was not carried out"
expect_after "$from" '^660 1;100345;$' "the valuation-part window was not read again after the move"
focus_title '^Korvale - Kvarnaborg'
main=$win
sleep 0.5
from=$(request_count)
python3 "$(dirname "$0")/closebox.py" "$main"
client_gone() { ! kill -0 "$client" 2>/dev/null; }
wait_until client_gone || { echo "the client did not end"; lines_after "$from"; cat "$work/client.out"; exit 1; }
switched_back_first "$from" '^999 '
[ "$(lines_after "$from" | tail -n1 | cut -d' ' -f1)" = "999" ] || { echo "asked after the closing request"; lines_after "$from"; exit 1; }
echo "1 passed, 0 failed"
