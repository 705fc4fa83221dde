#!/usr/bin/env bash
# One name, one definition across the programs, modules and shared libraries of the build.
# First the check is seen to find a class and its inline function defined twice in a small
# program of two files (and to leave a class of one shared header alone); then it checks the
# build. Usage: UnaDefinicion_test.sh <checker> <c++ compiler> <build folder> <source folder>
set -euo pipefail
checker=$1 compiler=$2 build=$3 sources=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/dobles"
"$compiler" -g -O0 -o "$work/dobles/programa" "$here/dobles/Primero.cpp" "$here/dobles/Segundo.cpp"
status=0
"$checker" "$work/dobles" "$here/dobles" > "$work/dobles.txt" || status=$?
if [ "$status" -ne 1 ] || ! grep -q '^type CDoble is defined at 2 places' "$work/dobles.txt" ||
   ! grep -q '^function _ZNK6CDoble5ValorEv is defined at 2 places' "$work/dobles.txt" ||
   grep -q 'RegUnico' "$work/dobles.txt"; then
  echo "the check did not find the class defined in two files of one program (exit $status):" >&2
  cat "$work/dobles.txt" >&2
  exit 1
fi
echo "the check finds a class and its inline function defined twice"

"$checker" "$build" "$sources"
