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

# A comment says why the code is so in this program's own terms: none of the
# program's or tests' comments justifies code by what an earlier program did.
predecessor='\b(old|previous|former|earlier|original) (client|program|application|system)s?\b'
predecessor+="|\\bpredecessor|\\blegacy\\b|\\bthe old (lists?|boxes|collections?|check box|keyboard)\\b"
folders=()
for folder in connector workbook core forms grid ${subsystems//|/ } shell app tests; do
  folders+=("$src/$folder")
done
hits=$(grep -rnEi --include='*.h' --include='*.cpp' "//.*($predecessor)" "${folders[@]}" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "comments that speak of an earlier program:"
  echo "$hits"
  status=1
else
  echo "no comment speaks of an earlier program"
fi
exit $status
