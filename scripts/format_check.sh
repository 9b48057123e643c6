#!/usr/bin/env bash
# The house style: every C++ source is as clang-format leaves it (.clang-format
# at the top of the repository). Fix with: clang-format -i FILE...
#   scripts/format_check.sh [source directory]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
if ! command -v clang-format >/dev/null; then
  echo "skipped: clang-format missing (scripts/install-deps.sh --tests installs it)"
  exit 77
fi
mapfile -t dateien < <(find core lib platform taktboot taktwart taktdrift tests \
  -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run -Werror "${dateien[@]}"
echo "format check: ${#dateien[@]} files as clang-format leaves them"
