#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds
# into ./build.
#
#     setup.sh            what the test command needs: the program, the test
#                         programs and the benchmarks
#     setup.sh --run      only what running needs: the library and the program
#     setup.sh --no-build the test command's packages, and no build (the
#                         sanitizer pass builds elsewhere)
#
# With --werror as well, compiler warnings are errors (SURIMARU_WERROR), as
# in CI.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=test
build=yes
werror=OFF
for argument in "$@"; do
  case "$argument" in
    --run) mode=run ;;
    --no-build) build=no ;;
    --werror) werror=ON ;;
    *) echo "setup.sh: unknown option $argument" >&2; exit 2 ;;
  esac
done

# Building and running the program.
run_packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-translations-l10n
  libgl-dev libuchardet-dev libtidy-dev
  qt6-webengine-dev
  fonts-noto-cjk
)
# Only the tests and benchmarks: Google Benchmark and libxcb (the start-up
# benchmark watches the X server), pdftotext for the printing
# tests, setpriv and unshare for the unprivileged and full-disk tests, the
# validators of the desktop entry and the metainfo, dpkg-shlibdeps for the
# package test; clang with its sanitizer runtime and symbolizer for the
# sanitizer pass.
test_packages=(
  libbenchmark-dev libxcb1-dev poppler-utils util-linux
  appstream desktop-file-utils dpkg-dev
  clang libclang-rt-14-dev llvm-14
)

packages=("${run_packages[@]}")
[ "$mode" = test ] && packages+=("${test_packages[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ "$build" = no ]; then
  exit 0
fi

if [ "$mode" = run ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSURIMARU_WERROR="$werror"
  cmake --build build -j"$(nproc)" --target surimaru
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DSURIMARU_BENCH=ON \
    -DSURIMARU_WERROR="$werror"
  cmake --build build -j"$(nproc)"
fi
