#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test under them; then builds the
# fuzz targets with clang and runs each for a while (scripts/fuzz.sh).
# Benchmarks are not built here: they want a release build of their own (see
# the README).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/korvale-ccache}"
jobs="$(nproc)"

build="${KORVALE_BUILD:-build-sanitize}"
# Optimised lightly, with line tables only: enough for the sanitizers' reports
# to name the file and line, and the build takes about half as long as with
# full optimisation and debug information.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVALE_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DKORVALE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$jobs"
(cd "$build" && ctest --output-on-failure -j "$jobs")

# The fuzz targets: a clang build of their own, instrumented for the fuzzer.
if command -v clang++ >/dev/null 2>&1; then
  fuzz="${KORVALE_FUZZ_BUILD:-build-fuzz}"
  cmake -S . -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Fuzz \
    -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" -DKORVALE_FUZZ=ON -DKORVALE_BUILD_TESTS=OFF \
    -DKORVALE_BUILD_BENCH=OFF >/dev/null
  # The fuzz targets and what they link only (tests/fuzz/CMakeLists.txt):
  # the tree itself was built and tested above.
  cmake --build "$fuzz" --parallel "$jobs" --target korvale-fuzzers
  bash scripts/fuzz.sh "$fuzz" "${KORVALE_FUZZ_SECONDS:-20}"
else
  echo "clang++ not found: the fuzz targets were not run" >&2
fi
