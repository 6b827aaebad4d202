#!/usr/bin/env bash
# Runs a test executable with a tiny tmpfs mounted in a private mount
# namespace, so that writes there really fail with "no space left". The
# mount point is passed in SURIMARU_SMALL_FS.
set -eu
if [ "$(id -u)" = 0 ] && command -v unshare >/dev/null; then
  exec unshare -m bash -c '
    dir=$(mktemp -d)
    mount -t tmpfs -o size=64k tmpfs "$dir" && chmod 1777 "$dir" || exit 1
    export SURIMARU_SMALL_FS="$dir"
    exec "$@"' bash "$@"
fi
exec "$@"
