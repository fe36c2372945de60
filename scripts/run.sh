#!/usr/bin/env bash
# Installs what is needed, builds, starts the stand-in server with the sample
# scenario and starts the client against it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/korvale-ccache}"
build="${KORVALE_BUILD:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVALE_SANITIZE=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target korvale korvale-standin

run="$PWD/.run"
mkdir -p "$run/config"
export KORVALE_CONFIG_DIR="$run/config"

# A local certificate authority and a server certificate for 127.0.0.1 and
# localhost signed by it, made on the first run (and again when they are
# about to expire). The stand-in serves TLS with them; the client trusts that
# authority through CAFile.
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

ini="$run/config/drangur.ini"
if [ ! -f "$ini" ]; then
  cat >"$ini" <<INI
[Socket Drangur]
Server=127.0.0.1
PortServer=47111
Timeout=30
Encryption=TLS
CAFile=$tls/ca.pem

[GRUNNUR]
LIVE=127.0.0.1
UDO=127.0.0.1
INI
elif ! grep -qi '^[[:space:]]*CAFile[[:space:]]*=' "$ini"; then
  # A settings file from before TLS: trust the local authority as well.
  sed -i "/^\[socket drangur\]/I a CAFile=$tls/ca.pem" "$ini"
fi

# The stand-in speaks plain TCP only when the settings file asks for it; with
# TLS it also serves the identity and document services over HTTPS on 47113.
encryption=()
grep -qi '^[[:space:]]*Encryption[[:space:]]*=[[:space:]]*None[[:space:]]*$' "$ini" ||
  encryption=(--cert "$tls/server.pem" --key "$tls/server.key" --https 47113)

# The addresses of those services and the authority that signed their
# certificate, in section REST of matari.ini (added when it has none).
matari="$run/config/matari.ini"
if ! grep -qi '^[[:space:]]*\[REST\]' "$matari" 2>/dev/null; then
  cat >>"$matari" <<INI

[REST]
Audkenningarthjonn=127.0.0.1:47113
Thinglysingarthjonn=127.0.0.1:47113
CAFile=$tls/ca.pem
INI
fi

# A small registration-table template for "Skrifa skráningu", made once with
# the system python's openpyxl and named in section Almennt of matari.ini
# (added when the section has no template).
template="$run/skraningartafla5.xlsx"
[ -f "$template" ] || /usr/bin/python3 scripts/maketemplate.py "$template"
if ! grep -qi '^[[:space:]]*ExcelTemp[[:space:]]*=' "$matari"; then
  if grep -qi '^[[:space:]]*\[Almennt\]' "$matari"; then
    sed -i "/^[[:space:]]*\[Almennt\]/I a ExcelTemp=$template" "$matari"
  else
    printf '\n[Almennt]\nExcelTemp=%s\n' "$template" >>"$matari"
  fi
fi

# A computed book of part 02 of Melavegur 5 for "&Opna Excel" and "E&xcel gögn".
book="$run/melavegur5-02.xlsx"
[ -f "$book" ] || /usr/bin/python3 scripts/maketemplate.py --computed "$book"

# The folder: the stand-in reads its files in the byte order of their names.
"$build/standin/korvale-standin" --scenario standin/sample "${encryption[@]}" --listen 47111 --listen 47112 \
  --log "$run/requests.log" &
standin_pid=$!
trap 'kill "$standin_pid" 2>/dev/null || true' EXIT
sleep 0.5

# The map program's web engine refuses to run as root with its sandbox on
# (a container runs everything as root): only then it runs without it.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi

# The client refuses a point decimal sign: run it under the Icelandic locale.
LC_ALL=is_IS.UTF-8 LANG=is_IS.UTF-8 "$build/app/korvale" "$@"
