#!/usr/bin/env bash
# Compiler launcher of a clang build for the sources that include qpdf's
# headers: clang 14 cannot compile qpdf 11's JSON.hh as C++20 (it instantiates
# the destructor of a vector of a class not yet complete), GCC can. CMake hands
# over the clang++ command line; the same options go to g++ (through ccache
# when it is installed), with GCC's spelling of the coroutine switch.
set -euo pipefail
shift
args=()
for arg in "$@"; do
  case "$arg" in
    -fcoroutines-ts) args+=(-fcoroutines) ;;
    *) args+=("$arg") ;;
  esac
done
if command -v ccache >/dev/null; then
  exec ccache g++ "${args[@]}"
fi
exec g++ "${args[@]}"
