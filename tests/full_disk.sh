#!/usr/bin/env bash
# Runs a test executable with a tiny tmpfs mounted in a private mount
# namespace, so that writes there really fail with "no space left". The
# mount point is passed in SURIMARU_SMALL_FS. Where no namespace can be made
# (not root, or a container that forbids it) the test runs without one and
# skips what needs it.
set -eu
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
  exec unshare -m bash -c '
    dir=$(mktemp -d)
    if mount -t tmpfs -o size=64k tmpfs "$dir" 2>/dev/null; then
      chmod 1777 "$dir"
      export SURIMARU_SMALL_FS="$dir"
    fi
    exec "$@"' bash "$@"
fi
exec "$@"
