#!/usr/bin/env bash
# Installs what is needed, builds, starts the stand-in server with the sample
# scenario and starts the client against it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/korvale-ccache}"
build="${KORVALE_BUILD:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target korvale korvale-standin

run="$PWD/.run"
mkdir -p "$run/config"
export KORVALE_CONFIG_DIR="$run/config"
ini="$run/config/drangur.ini"
if [ ! -f "$ini" ]; then
  cat >"$ini" <<'INI'
[Socket Drangur]
Server=127.0.0.1
PortServer=47111
Timeout=30

[GRUNNUR]
LIVE=127.0.0.1
UDO=127.0.0.1
INI
fi

scenarios=()
for f in standin/sample/*.txt; do scenarios+=(--scenario "$f"); done
"$build/standin/korvale-standin" "${scenarios[@]}" --listen 47111 --listen 47112 --log "$run/requests.log" &
standin_pid=$!
trap 'kill "$standin_pid" 2>/dev/null || true' EXIT
sleep 0.5

# The client refuses a point decimal sign: run it under the Icelandic locale.
LC_ALL=is_IS.UTF-8 LANG=is_IS.UTF-8 "$build/app/korvale" "$@"
