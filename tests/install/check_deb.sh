#!/usr/bin/env bash
# Builds the Debian package with cpack into a temporary folder and checks that
# it holds the same files as an install below /usr, and that its dependencies
# name the Qt, uchardet and tidy libraries the binary was linked with.
#
#     check_deb.sh BUILD_FOLDER
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/expected_files.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(find "$work" -maxdepth 1 -name 'surimaru_*.deb')
[ -n "$deb" ] || fail "no .deb in $work"

diff <(expected_files | sed 's|^|usr/|' | sort) \
     <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort) \
  || fail "the package's files differ from an install (< expected, > in the package)"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 libuchardet0 libtidy5deb1 \
               libqt6webenginewidgets6 libqt6webenginecore6; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
echo "package $(basename "$deb"): Depends: $depends"
