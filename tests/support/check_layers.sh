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

# A window takes its data through a call of its own: outside forms/, grid/
# and shell/ no code finds a control of another window by name to change
# it. A write is a findChild or findChildren called on another object
# (`x->findChild<` or `x.findChild<`, `this` excepted) asking for a non-const
# type; a read asks for `const T*`. A window's search of its own children
# (`findChild<T*>()` without a receiver) is its own business. Tests reach
# into windows to check them and are not looked at.
findchild_writes() {
  grep -E '(->|\.)[[:space:]]*findChild(ren)?[[:space:]]*<' |
    grep -vE '(->|\.)[[:space:]]*findChild(ren)?[[:space:]]*<[[:space:]]*const[[:space:]]' |
    grep -vE '\bthis[[:space:]]*->[[:space:]]*findChild' |
    grep -vE '^([^:]*:[0-9]+:)?[[:space:]]*//'
}
# The rule itself, tried on sample lines both ways.
writes=(
  '    auto* pic = mat->findChild<QLabel*>(QStringLiteral("PicVidhengi"));'
  '    if (auto* t = gValStyring->window()->findChild<QLineEdit*>(QStringLiteral("txteining")))'
  '    for (QLineEdit* f : w.findChildren<QLineEdit*>())'
  '    auto* g = gluggi ? gluggi -> findChild< SpreadGrid* >(QStringLiteral("sprYfirlit")) : nullptr;'
)
reads=(
  '    const QLabel* panel = mat ? mat->findChild<const QLabel*>(QStringLiteral("panNot")) : nullptr;'
  '    for (QWidget* w : findChildren<QWidget*>())'
  '    auto* own = this->findChild<QLabel*>(QStringLiteral("labHeiti"));'
  '    // mat->findChild<QLabel*>("panBas") would reach into the main window'
  '    forms::FinnaILista(cmbAdferd, f.Skraningaradferd);'
)
for line in "${writes[@]}"; do
  if [ -z "$(printf '%s\n' "$line" | findchild_writes)" ]; then
    echo "the findChild check misses a write: $line"
    status=1
  fi
done
for line in "${reads[@]}"; do
  if [ -n "$(printf '%s\n' "$line" | findchild_writes)" ]; then
    echo "the findChild check takes a read for a write: $line"
    status=1
  fi
done
folders=()
for folder in connector workbook core ${subsystems//|/ } app; do
  folders+=("$src/$folder")
done
hits=$(grep -rn --include='*.h' --include='*.cpp' 'findChild' "${folders[@]}" 2>/dev/null | findchild_writes)
if [ -n "$hits" ]; then
  echo "writes to another window's control through findChild:"
  echo "$hits"
  status=1
else
  echo "no window writes another window's control through findChild"
fi
exit $status
