#!/usr/bin/env bash
# One entry for everything a developer does, on a fresh Debian 12 machine or an old one:
#   scripts/dev.sh run      install what is missing, build, start the window
#   scripts/dev.sh test     install what is missing, check the C++ format, build, run every
#                           test (also without MeCab, under AddressSanitizer + UBSan, and
#                           the filter's threads under ThreadSanitizer) and run each fuzzer
#                           briefly
#   scripts/dev.sh bench    install what is missing, build at -O2, run the benchmarks
#   scripts/dev.sh package  install what is missing, build the .deb into build/package
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The default preset configures the tests too, so GoogleTest is a build package.
build_packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev
                libgl-dev fonts-noto-cjk googletest libgtest-dev
                libmecab-dev mecab-ipadic-utf8 mecab)
test_packages=(libbenchmark-dev libicu-dev clang clang-format libclang-rt-14-dev
               dpkg-dev file desktop-file-utils appstream man-db lintian)
bench_packages=(libbenchmark-dev libicu-dev icu-devtools skkdic hyperfine time xauth xvfb kakasi
                git python3 nodejs npm)
package_packages=(dpkg-dev file)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)
build() {  # build PRESET [TARGET...]
  local preset=$1 target_args=() t
  shift
  for t in "$@"; do target_args+=(--target "$t"); done
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" "${target_args[@]}"
}

# Qt warns on every start without a runtime folder; give it a private one.
ensure_runtime_dir() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/orv-runtime.XXXXXX)
    export XDG_RUNTIME_DIR
  fi
}

case "${1:-}" in
  run)
    install_missing "${build_packages[@]}"
    # Only the window is built before it opens; the tests wait for `scripts/dev.sh test`.
    build default orv-language-center
    ensure_runtime_dir
    exec build/default/app/orv-language-center "${@:2}"
    ;;
  test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    scripts/check-format.sh
    ensure_runtime_dir
    build ci
    ctest --preset ci -j "$jobs"
    # The same suite in a build without MeCab, where reading kanji is left out.
    build nomecab
    ctest --preset nomecab -j "$jobs"
    build asan
    ctest --preset asan -j "$jobs"
    # The filter's threads and the stream converter under ThreadSanitizer.
    build tsan
    ctest --preset tsan -j "$jobs"
    if [ -x fuzz/run.sh ]; then
      fuzz/run.sh "${FUZZ_SECONDS:-20}"
    fi
    ;;
  bench)
    install_missing "${build_packages[@]}" "${bench_packages[@]}"
    ensure_runtime_dir
    build bench
    # kuroshiro, the furigana peer, from npm into a folder of the bench's own (not committed).
    [ -d bench/peers/node_modules/kuroshiro-analyzer-kuromoji ] ||
      npm install --no-audit --no-fund --prefix bench/peers kuroshiro@1.2.0 \
        kuroshiro-analyzer-kuromoji@1.1.0 || echo "dev.sh: kuroshiro not installed; its row is left out"
    bench/run.sh build/bench
    ;;
  package)
    install_missing "${build_packages[@]}" "${package_packages[@]}"
    build default
    (cd build/default && cpack -G DEB -B "$PWD/../package")
    ls build/package/*.deb
    ;;
  *)
    sed -n '2,9p' "$0" >&2
    exit 2
    ;;
esac
