#!/bin/bash
# A filter picks the benchmarks a user names, an anchored one too, and a run
# whose filter names none measured nothing and fails.
set -u
bench="$1"
fail() {
    echo "FAIL: $1"
    exit 1
}
listed() {
    "$bench" --benchmark_list_tests --benchmark_filter="$1" 2>&1
}

# Google Benchmark matches the whole run name, its conditions after the
# arguments: an end anchor still ends the benchmark's name or an argument.
out=$(listed '^BM_RowRequestsAgainstCells$')
echo "$out"
grep -q '^BM_RowRequestsAgainstCells/' <<<"$out" || fail "^BM_RowRequestsAgainstCells\$ picks nothing"
out=$(listed '^BM_FillGridAgainstRowCopy/1000$')
echo "$out"
[ "$(grep -c '^BM_FillGridAgainstRowCopy/1000/' <<<"$out")" -eq 1 ] ||
    fail "^BM_FillGridAgainstRowCopy/1000\$ does not pick the 1,000 rows"
! grep -q '^BM_FillGridAgainstRowCopy/100000' <<<"$out" ||
    fail "^BM_FillGridAgainstRowCopy/1000\$ picks the 100,000 rows too"
out=$(listed '^BM_SpacesSheet$')
echo "$out"
[ "$(grep -c '^BM_SpacesSheet' <<<"$out")" -eq 1 ] || fail "^BM_SpacesSheet\$ picks another benchmark too"

# A filter that names no benchmark: nothing measured, no pass.
for filter in '^BM_NoSuchBenchmark$' 'NoSuchBenchmark'; do
    out=$("$bench" --benchmark_filter="$filter" 2>&1)
    status=$?
    echo "$out"
    [ "$status" -ne 0 ] || fail "$filter: the run ended with status 0"
    grep -qF "no benchmark matches --benchmark_filter=$filter: nothing was measured" <<<"$out" ||
        fail "$filter: the run does not say it measured nothing"
done
echo "PASS"
