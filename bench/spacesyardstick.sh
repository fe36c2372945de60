#!/bin/bash
# The spaces read's figure is measured against a yardstick that fills the
# same cells as the read, inside a Fill as the read fills: the benchmark
# fails, and the figure is missed, when the two sides left different cells
# or told the grid's view differently (a fill with its redraw on tells it
# once a cell).
set -u
bench="$1"
out=$("$bench" --benchmark_filter='^BM_SpacesSheetAgainstBareLink$' 2>&1)
echo "$out"
fail() {
    echo "FAIL: $1"
    exit 1
}
grep -Eq '^spaces read from a workbook, 5,000 .* (met|NOT MET)$' <<<"$out" ||
    fail "the figure was not measured"
grep -Eq '^goals met: [01] of 1$' <<<"$out" || fail "the figure is not counted"
! grep -q '^failed:' <<<"$out" || fail "a benchmark failed"
echo "PASS"
