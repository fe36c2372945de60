#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (scripts/test.sh makes one) for a
# while: first on its saved inputs in tests/fuzz/corpus/<name>/ (regression
# inputs), then on new ones the fuzzer makes from them. A crash, a sanitizer
# report or a broken property fails the run, and the input that did it is
# printed. Usage: scripts/fuzz.sh BUILD-FOLDER [SECONDS-PER-TARGET]
set -euo pipefail
build="$1"
seconds="${2:-20}"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export LC_ALL=is_IS.UTF-8 LANG=is_IS.UTF-8 QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ] && ! command -v llvm-symbolizer >/dev/null 2>&1; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi

failed=()
shopt -s nullglob
fuzzers=("$build"/tests/fuzz/fuzz_*)
[ "${#fuzzers[@]}" -gt 0 ] || { echo "no fuzz targets in $build" >&2; exit 1; }
for fuzzer in "${fuzzers[@]}"; do
  [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
  name="$(basename "$fuzzer")"
  name="${name#fuzz_}"
  corpus="$root/tests/fuzz/corpus/$name"
  mkdir -p "$work/$name/new" "$work/$name/found" "$corpus"
  if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$work/$name/found/" "$work/$name/new" "$corpus" >"$work/$name/log" 2>&1; then
    runs="$(grep -o 'Done [0-9]* runs' "$work/$name/log" | tail -n 1 || true)"
    echo "fuzz $name: nothing found (${runs:-no runs counted}, ${seconds} s)"
  else
    failed+=("$name")
    echo "fuzz $name: FOUND A FAULT"
    tail -n 80 "$work/$name/log"
    for input in "$work/$name/found"/*; do
      echo "--- the input $(basename "$input"), base64:"
      base64 "$input"
      echo "--- and as bytes:"
      od -A x -t x1z -v "$input" | head -n 64
    done
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
