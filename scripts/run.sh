#!/usr/bin/env bash
# Installs what is needed, builds, starts the stand-in server with the sample
# scenario and starts the client against it. Later starts install and
# configure nothing unless something changed, and build only what changed.
#
#   bash scripts/run.sh [SWITCH...]     the switches go to the client (/debug, /udo, ...)
#   bash scripts/run.sh --standin-only  the stand-in alone, until Ctrl+C
#
# Settings, from the environment:
#   KORVALE_PORT_BASE  the stand-in's first port (default 47111): the port
#                      service listens on it, the working service on the next
#                      and the HTTPS services with the map page on the one
#                      after; the sample's port answer and the client's
#                      settings follow it
#   KORVALE_BUILD      the build folder (default build)
#   KORVALE_RUN_DIR    the folder of the run's settings, certificates and
#                      request log (default .run)
set -euo pipefail
cd "$(dirname "$0")/.."

say() { echo "run.sh: $*"; }

standin_only=0
if [ "${1:-}" = "--standin-only" ]; then
  standin_only=1
  shift
fi

base="${KORVALE_PORT_BASE:-47111}"
if ! [[ "$base" =~ ^[0-9]+$ ]] || ((base < 1024 || base > 65533)); then
  say "KORVALE_PORT_BASE must be a port from 1024 to 65533, not '$base'" >&2
  exit 2
fi
port_service=$base
work_service=$((base + 1))
https_port=$((base + 2))

build="${KORVALE_BUILD:-build}"
run="${KORVALE_RUN_DIR:-.run}"
mkdir -p "$run/config"
run="$(cd "$run" && pwd)"
export KORVALE_CONFIG_DIR="$run/config"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/korvale-ccache}"

# The packages: installed again only when the install script changed since
# they were last installed from this run folder.
installed="$run/installed"
wanted="$(sha256sum scripts/install-deps.sh | cut -d' ' -f1)"
install_skipped=1
if [ "$(cat "$installed" 2>/dev/null || true)" != "$wanted" ]; then
  say "installing the packages the build needs (scripts/install-deps.sh)"
  bash scripts/install-deps.sh
  echo "$wanted" >"$installed"
  install_skipped=0
fi

# Configured once; after that the build itself runs CMake again when a
# CMakeLists.txt changed.
if [ ! -f "$build/build.ninja" ]; then
  say "configuring $build"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVALE_SANITIZE=OFF >/dev/null
fi
targets=(korvale korvale-standin)
# The start-up timing the README names, where the X client library is there.
if grep -q '^build korvale-startup-time: phony' "$build/build.ninja"; then
  targets+=(korvale-startup-time)
fi
if [ ! -x "$build/app/korvale" ]; then
  say "the first build: with an empty compiler cache 5 minutes on four cores and 16 on two, with a warm one half a minute on four cores and 3 minutes on two (the counter below counts its 362 steps); later starts build only what changed"
fi
if ! cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"; then
  if [ "$install_skipped" = 1 ]; then
    say "the build failed; if a package is missing, remove $installed and start again to install them" >&2
  fi
  exit 1
fi

# A local certificate authority and a server certificate for 127.0.0.1 and
# localhost signed by it, made on the first run (and again when they are
# about to expire). The stand-in serves TLS with them; the client trusts that
# authority through CAFile, the map program through KORVALE_MAP_CAFILE.
tls="$run/tls"
if ! openssl x509 -checkend 86400 -noout -in "$tls/server.pem" >/dev/null 2>&1; then
  mkdir -p "$tls"
  cat >"$tls/openssl.cnf" <<'CNF'
[req]
distinguished_name = dn
[dn]
[authority]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[server]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1,DNS:localhost
CNF
  ec=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
  openssl req -x509 -config "$tls/openssl.cnf" -extensions authority "${ec[@]}" \
    -keyout "$tls/ca.key" -out "$tls/ca.pem" -days 3650 -subj "/CN=Korvale local stand-in CA" 2>/dev/null
  openssl req -new -config "$tls/openssl.cnf" "${ec[@]}" \
    -keyout "$tls/server.key" -out "$tls/server.csr" -subj "/CN=127.0.0.1" 2>/dev/null
  openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" -set_serial "$(date +%s)" \
    -days 825 -extfile "$tls/openssl.cnf" -extensions server -out "$tls/server.pem" 2>/dev/null
  chmod 600 "$tls/ca.key" "$tls/server.key"
fi

# Sets KEY=VALUE in [SECTION] of an ini file (names without regard to case),
# adding the key, or the section, when it is not there.
ini_set() {
  local file="$1" section="$2" key="$3" value="$4" tmp
  tmp="$(mktemp "$file.XXXXXX")"
  awk -v section="$section" -v key="$key" -v value="$value" '
    # Blank lines are held back, so that a key added goes before them.
    function flush() { if (insection && !done) { print key "=" value; done = 1 } }
    function blanks() { printf "%s", held; held = "" }
    /^[[:space:]]*$/ { held = held $0 "\n"; next }
    /^[[:space:]]*\[/ {
      flush(); blanks()
      name = $0; sub(/^[[:space:]]*\[/, "", name); sub(/\].*$/, "", name)
      insection = tolower(name) == tolower(section)
      if (insection) seen = 1
      print; next
    }
    { blanks() }
    insection && !done {
      k = $0; sub(/=.*$/, "", k); gsub(/^[[:space:]]+|[[:space:]]+$/, "", k)
      if (index($0, "=") && tolower(k) == tolower(key)) { print key "=" value; done = 1; next }
    }
    { print }
    END {
      flush(); blanks()
      if (!seen) print "\n[" section "]\n" key "=" value
    }' "$file" >"$tmp"
  mv "$tmp" "$file"
}

ini="$run/config/drangur.ini"
if [ ! -f "$ini" ]; then
  cat >"$ini" <<INI
[Socket Drangur]
Server=127.0.0.1
PortServer=$port_service
Timeout=30
Encryption=TLS
CAFile=$tls/ca.pem

[GRUNNUR]
LIVE=127.0.0.1
UDO=127.0.0.1
INI
elif ! grep -qi '^[[:space:]]*CAFile[[:space:]]*=' "$ini"; then
  # A settings file from before TLS: trust the local authority as well.
  ini_set "$ini" "Socket Drangur" CAFile "$tls/ca.pem"
fi
ini_set "$ini" "Socket Drangur" PortServer "$port_service"

# The stand-in speaks plain TCP only when the settings file asks for it; with
# TLS it also serves the identity and document services and the map page
# over HTTPS.
encryption=()
tls_on=1
if grep -qi '^[[:space:]]*Encryption[[:space:]]*=[[:space:]]*None[[:space:]]*$' "$ini"; then
  tls_on=0
else
  encryption=(--cert "$tls/server.pem" --key "$tls/server.key" --https "$https_port")
  export KORVALE_MAP_CAFILE="$tls/ca.pem"
fi

# The addresses of those services and the authority that signed their
# certificate, in section REST of matari.ini.
matari="$run/config/matari.ini"
touch "$matari"
if ! grep -qi '^[[:space:]]*\[REST\]' "$matari"; then
  ini_set "$matari" REST CAFile "$tls/ca.pem"
fi
ini_set "$matari" REST Audkenningarthjonn "127.0.0.1:$https_port"
ini_set "$matari" REST Thinglysingarthjonn "127.0.0.1:$https_port"

# A small registration-table template for "Skrifa skráningu", made once with
# the system python's openpyxl and named in section Almennt of matari.ini
# (added when the section has no template).
template="$run/skraningartafla5.xlsx"
[ -f "$template" ] || /usr/bin/python3 scripts/maketemplate.py "$template"
if ! grep -qi '^[[:space:]]*ExcelTemp[[:space:]]*=' "$matari"; then
  ini_set "$matari" Almennt ExcelTemp "$template"
fi

# A computed book of part 02 of Melavegur 5 for "&Opna Excel" and "E&xcel gögn".
book="$run/melavegur5-02.xlsx"
[ -f "$book" ] || /usr/bin/python3 scripts/maketemplate.py --computed "$book"

# The sample names the default ports; this run's port answer and map page
# address, read after the sample folder, win over its own.
cat >"$run/ports.txt" <<PORTS
# Written by scripts/run.sh for this run's ports (KORVALE_PORT_BASE=$base).
request 777 "RBkorvale"
  row $work_service
request 458 "Kortasja;"
  row https://127.0.0.1:$https_port/kort?
PORTS

# The folder: the stand-in reads its files in the byte order of their names.
# Its first words say whether it listens; the states it changes go to the
# terminal.
standin_out="$run/standin.out"
: >"$standin_out"
"$build/standin/korvale-standin" --scenario standin/sample --scenario "$run/ports.txt" "${encryption[@]}" \
  --listen "$port_service" --listen "$work_service" --log "$run/requests.log" >"$standin_out" &
standin_pid=$!
trap 'kill "$standin_pid" 2>/dev/null || true' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
until grep -q 'listening on' "$standin_out"; do
  if ! kill -0 "$standin_pid" 2>/dev/null; then
    # Its own words on why (a port it cannot listen on, a scenario file it
    # cannot read) went to standard error above.
    cat "$standin_out" >&2
    say "the stand-in did not start; when a port of $port_service to $https_port is taken (a stand-in of" \
      "another checkout?), start with another KORVALE_PORT_BASE, for example" \
      "KORVALE_PORT_BASE=$((base + 10)) bash scripts/run.sh" >&2
    exit 1
  fi
  sleep 0.02
done
cat "$standin_out"
if [ "$tls_on" = 0 ]; then
  say "plain TCP: no HTTPS services and no map page (Encryption=None in $ini)"
fi

if [ "$standin_only" = 1 ]; then
  say "the stand-in runs with KORVALE_CONFIG_DIR=$KORVALE_CONFIG_DIR; Ctrl+C ends it"
  wait "$standin_pid"
  exit
fi

# The map program's web engine refuses to run as root with its sandbox on
# (a container runs everything as root): only then it runs without it.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi

# The client refuses a point decimal sign: run it under the Icelandic locale.
LC_ALL=is_IS.UTF-8 LANG=is_IS.UTF-8 "$build/app/korvale" "$@"
