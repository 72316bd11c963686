#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The folders of src/ are layers: a file may include its own folder and the folders below it,
# never one above. Usage: layers_test.sh <src folder>
set -euo pipefail
src=$1
layers=(model nameforms generator wizard files session ui)
# nameforms and generator are one layer: pure functions over the records, neither needs the other.
rank() {
  case $1 in
    model) echo 1 ;; nameforms | generator) echo 2 ;; wizard) echo 3 ;; files) echo 4 ;; session) echo 5 ;; ui) echo 6 ;;
    *) echo 0 ;;
  esac
}
bad=0
for layer in "${layers[@]}"; do
  [ -d "$src/$layer" ] || { echo "missing folder src/$layer"; bad=1; continue; }
  while IFS=: read -r file _ line; do
    target=$(sed -n 's/^#include "\([a-z]*\)\/.*/\1/p' <<< "$line")
    [ -n "$target" ] || continue
    if [ "$(rank "$target")" -eq 0 ]; then
      echo "$file includes the unknown folder $target: $line"
      bad=1
    elif [ "$(rank "$target")" -gt "$(rank "$layer")" ] ||
         { [ "$target" != "$layer" ] && [ "$(rank "$target")" -eq "$(rank "$layer")" ]; }; then
      echo "$file (layer $layer) includes a layer above or beside it: $line"
      bad=1
    fi
  done < <(grep -rn '^#include "' "$src/$layer" || true)
done
exit $bad
