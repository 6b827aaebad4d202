#!/usr/bin/env bash
# Set up what is missing, build, and run the whole test suite (offscreen).
# --werror: compiler warnings are errors (as in CI).
set -euo pipefail
cd "$(dirname "$0")/.."
werror=()
[ "${1:-}" = --werror ] && werror=(--werror)
bash scripts/setup.sh "${werror[@]}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
