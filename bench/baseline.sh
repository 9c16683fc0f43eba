#!/usr/bin/env bash
# Builds bench/baseline_probe.cpp on an earlier tree of the kana core and runs it on the
# benchmark corpus, writing its report to OUTPUT:
#   bench/baseline.sh BUILD_DIR OUTPUT
# The tree is commit ${ORV_BENCH_BASELINE:-2daf094} of this repository's history, taken with
# git archive into BUILD_DIR/baseline/COMMIT; the probe and that tree's kana sources are
# compiled with the compiler and the flags of BUILD_DIR's CMake cache (the bench preset:
# Release, -O2), the flags this tree's own probe is built with.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=$1
output=$2
commit=${ORV_BENCH_BASELINE:-2daf094}

if ! full=$(git rev-parse --verify --quiet "$commit^{commit}" 2>/dev/null); then
  echo "bench/baseline.sh: the baseline commit $commit is not in this clone's history." >&2
  echo "  Fetch the whole history (git fetch --unshallow) or set ORV_BENCH_BASELINE=<commit>." >&2
  exit 1
fi

cache="$build/CMakeCache.txt"
[ -f "$cache" ] || { echo "bench/baseline.sh: no CMake cache in $build" >&2; exit 1; }
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$cache" | head -n 1; }
cxx=$(cache_value CMAKE_CXX_COMPILER)
build_type=$(cache_value CMAKE_BUILD_TYPE)
flags="$(cache_value CMAKE_CXX_FLAGS) $(cache_value "CMAKE_CXX_FLAGS_${build_type^^}")"

tree="$build/baseline/${full:0:12}"
probe="$tree/baseline_probe"
if [ ! -x "$probe" ] || [ bench/baseline_probe.cpp -nt "$probe" ]; then
  rm -rf "$tree"
  mkdir -p "$tree"
  git archive "$full" kana | tar -x -C "$tree"
  echo "Building the baseline probe on $commit ($(git log -1 --format='%h %cs %s' "$full"))" >&2
  # shellcheck disable=SC2086  # the flags are words
  "$cxx" $flags -std=c++20 -I"$tree" bench/baseline_probe.cpp $(find "$tree/kana" -name '*.cpp') -o "$probe.tmp"
  mv "$probe.tmp" "$probe"
fi
"$probe" "$build/bench/corpus" >"$output"
