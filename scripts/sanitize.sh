#!/usr/bin/env bash
# Builds the program and the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-sanitize and runs the whole test
# suite there (offscreen). Any report of a memory error, a leak or undefined
# behaviour ends its test with a failure. The build uses clang, so that
# everything keeps compiling with clang as well as with gcc; the benchmarks
# are left out. --werror: compiler warnings are errors (as in CI).
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ "${1:-}" = --werror ] && werror=ON
bash scripts/setup.sh --no-build
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSURIMARU_SANITIZE=ON -DBUILD_TESTING=ON -DSURIMARU_BENCH=OFF -DSURIMARU_WERROR="$werror"
cmake --build build-sanitize -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
