#!/bin/bash
# A figure whose benchmark fails is missed in the closing table and the run
# ends with a non-zero status: the login figure of a bench copied where its
# helper program is not beside it.
set -u
bench="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$bench" "$dir/korvale-bench"
out=$("$dir/korvale-bench" --benchmark_filter='^BM_StartUpAgainstBareDialog/' 2>&1)
status=$?
echo "$out"
fail() {
    echo "FAIL: $1"
    exit 1
}
[ "$status" -ne 0 ] || fail "the run ended with status 0"
grep -Eq '^start to the login dialog .*MISSED: korvale-startup-time is not built' <<<"$out" ||
    fail "the figure is not missed"
grep -q '^goals met: 0 of 1$' <<<"$out" || fail "the failed figure is not counted"
grep -q '^failed: BM_StartUpAgainstBareDialog: korvale-startup-time is not built$' <<<"$out" ||
    fail "the failure is not named"
echo "PASS"
