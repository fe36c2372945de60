#!/usr/bin/env bash
# The layers depend downwards only: connector, workbook <- core <- forms <- grid
# <- the subsystem folders <- shell. Lists every include of a folder above a
# layer and fails when there is one.
set -u
src="${1:?source folder}"
status=0
check() {
  local layer=$1 allowed=$2
  local hits
  hits=$(grep -nE '^\s*#\s*include\s+"[a-z]+/' "$src/$layer"/*.h "$src/$layer"/*.cpp 2>/dev/null |
    grep -vE "#\s*include\s+\"($allowed)/")
  if [ -n "$hits" ]; then
    echo "$layer/ includes from above its layer:"
    echo "$hits"
    status=1
  fi
}
check workbook 'workbook'
check core 'connector|workbook|core'
check forms 'connector|workbook|core|forms'
check grid 'connector|workbook|core|forms|grid'
# The subsystem folders are one layer: they include each other freely, and
# neither the shell above them nor the program.
subsystems='records|search|parcels|valuation|regtable|properties|owners|handover|reports|https'
for folder in ${subsystems//|/ }; do
  check "$folder" "connector|workbook|core|forms|grid|$subsystems"
done
[ $status -eq 0 ] && echo "layers include downwards only"
exit $status
