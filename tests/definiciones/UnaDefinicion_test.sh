#!/usr/bin/env bash
# One name, one definition across the programs, modules and shared libraries of the build.
# First the check is seen at work on small builds of the fixture (tests/definiciones/dobles):
#   - a program of two files that each define a class and its inline function: both found,
#     a class of one header that both include left alone;
#   - that program beside a program that loads two modules: the class and inline function
#     that the loading program and its module each define are found, a class that the two
#     modules each define (loaded apart) and one that the two programs each define (never
#     one process) are left alone;
#   - the two modules' sources built as two shared libraries: their class is found.
# Then it checks the build. Usage: UnaDefinicion_test.sh <checker> <c++ compiler> <build
# folder> <source folder>
set -euo pipefail
checker=$1 compiler=$2 build=$3 sources=$4
here=$(cd "$(dirname "$0")" && pwd)
fixture=$here/dobles
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect <folder> <what it shows> <line the check must print>... [-- <name it must not print>...]
expect() {
  local folder=$1 what=$2
  shift 2
  local status=0 wrong=""
  "$checker" "$work/$folder" "$fixture" > "$work/$folder.txt" || status=$?
  [ "$status" -eq 1 ] || wrong="exit $status"
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    grep -qF "$1" "$work/$folder.txt" || wrong="$wrong; missing \"$1\""
    shift
  done
  [ $# -gt 0 ] && shift
  for name in "$@"; do
    ! grep -q "$name" "$work/$folder.txt" || wrong="$wrong; reported $name"
  done
  if [ -n "$wrong" ]; then
    echo "the check did not find $what ($wrong):" >&2
    cat "$work/$folder.txt" >&2
    exit 1
  fi
  echo "the check finds $what"
}

build_fixture() {
  "$compiler" -g -O0 "$@"
}

mkdir "$work/programa" "$work/modulos" "$work/librerias"
build_fixture -o "$work/programa/programa" "$fixture/Primero.cpp" "$fixture/Segundo.cpp"
expect programa "a class and its inline function defined in two files of one program" \
  "type CDoble is defined at 2 places" "function _ZNK6CDoble5ValorEv is defined at 2 places" \
  -- RegUnico

cp "$work/programa/programa" "$work/modulos/"
build_fixture -rdynamic -o "$work/modulos/carga" "$fixture/Carga.cpp" -ldl
build_fixture -shared -fPIC -o "$work/modulos/ModuloCarga.so" "$fixture/ModuloCarga.cpp"
build_fixture -shared -fPIC -o "$work/modulos/ModuloOtro.so" "$fixture/ModuloOtro.cpp"
expect modulos "a class and its inline function defined by a program and a module it loads" \
  "type CCarga is defined at 2 places" "function _ZNK6CCarga5ValorEv is defined at 2 places" \
  -- CAparte CPropio

build_fixture -shared -fPIC -o "$work/librerias/libUna.so" "$fixture/ModuloCarga.cpp"
build_fixture -shared -fPIC -o "$work/librerias/libOtra.so" "$fixture/ModuloOtro.cpp"
expect librerias "a class defined by two shared libraries" "type CAparte is defined at 2 places"

"$checker" "$build" "$sources"
