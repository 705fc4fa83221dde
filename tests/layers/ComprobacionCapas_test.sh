#!/usr/bin/env bash
# The layer check (scripts/check-layers): the source tree passes it; in a small tree of two
# folders it lists an include that runs upward, with its file and line, and fails, while an
# include that runs downward or within its folder passes.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
"$raiz/scripts/check-layers" > /dev/null

arbol=$(mktemp -d)
trap 'rm -rf "$arbol"' EXIT
mkdir -p "$arbol/scripts" "$arbol/abajo" "$arbol/arriba"
cp "$raiz/scripts/check-layers" "$arbol/scripts/"
printf '# from the bottom up\nabajo   the lower folder\narriba  the upper folder\n' > "$arbol/LAYERS"
printf '#include <vector>\n#include "abajo/A.h"\n#include "arriba/B.h"\n' > "$arbol/abajo/A.cpp"
printf '#include "abajo/A.h"\n#include "arriba/B.h"\n' > "$arbol/arriba/B.cpp"

if salida=$("$arbol/scripts/check-layers" 2>&1); then
  echo "an upward include passed the check: $salida"
  exit 1
fi
grep -q '^abajo/A.cpp:3: arriba/B.h ' <<< "$salida" || { echo "not listed: $salida"; exit 1; }
if [ "$(grep -c ':[0-9]*: ' <<< "$salida")" -ne 1 ]; then
  echo "more than the upward include listed: $salida"
  exit 1
fi

# Without it the small tree passes.
printf '#include "abajo/A.h"\n' > "$arbol/abajo/A.cpp"
"$arbol/scripts/check-layers" > /dev/null
# A folder that LAYERS names but the tree lacks is refused.
printf 'abajo\nenmedio\narriba\n' > "$arbol/LAYERS"
if "$arbol/scripts/check-layers" > /dev/null 2>&1; then
  echo "a missing folder passed the check"
  exit 1
fi
echo "layer check: upward includes listed and refused"
