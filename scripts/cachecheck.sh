#!/usr/bin/env bash
# Shows that the compiler cache serves a second checkout: clones this
# repository's HEAD twice into a temporary folder, builds the run command's
# targets in the first with an empty cache of its own and then in the second
# with the cache the first filled, and prints each build's time and the
# second's hits. Fails when the second build misses any compile.
#
#   bash scripts/cachecheck.sh [JOBS]
#
# JOBS defaults to the machine's cores. Nothing outside the temporary folder
# is touched (the user's own cache neither), and the folder goes at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$(pwd)"
jobs="${1:-$(nproc)}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export CCACHE_DIR="$tmp/ccache"

build_one() {
  local name="$1"
  cmake -S "$tmp/$name" -B "$tmp/$name/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKORVALE_SANITIZE=OFF >/dev/null
  ccache --zero-stats >/dev/null
  # The run command's targets (scripts/run.sh).
  local targets=(korvale korvale-standin)
  if grep -q '^build korvale-startup-time: phony' "$tmp/$name/build/build.ninja"; then
    targets+=(korvale-startup-time)
  fi
  local start end
  start="$(date +%s)"
  cmake --build "$tmp/$name/build" --parallel "$jobs" --target "${targets[@]}" >/dev/null
  end="$(date +%s)"
  echo "$name checkout ($tmp/$name): built in $((end - start)) s on $jobs jobs"
}

stat() { ccache --print-stats | awk -v k="$1" '$1 == k { print $2 }'; }

# Both clones of the same commit, taken before either builds.
rev="$(git rev-parse HEAD)"
for name in first second; do
  git clone --quiet "$repo" "$tmp/$name"
  git -C "$tmp/$name" checkout --quiet "$rev"
done
build_one first
build_one second
hits=$(($(stat direct_cache_hit) + $(stat preprocessed_cache_hit)))
misses="$(stat cache_miss)"
echo "second checkout: $hits compiles found in the cache, $misses compiled anew"
[ "$misses" -eq 0 ]
