#!/usr/bin/env bash
# Fails, naming each file and place, when a committed C++ file differs from what the committed
# .clang-format makes of it. Hand-laid tables sit between `// clang-format off` and `on`.
#   scripts/check-format.sh            every committed *.cpp and *.h
#   scripts/check-format.sh FILE...    only these files
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
[ ${#files[@]} -gt 0 ] || exit 0
if clang-format --dry-run -Werror "${files[@]}"; then
  echo "format: ${#files[@]} files as .clang-format lays them out"
else
  echo "format: run clang-format -i on the files named above" >&2
  exit 1
fi
