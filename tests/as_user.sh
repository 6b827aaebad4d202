#!/usr/bin/env bash
# Runs a test executable as an unprivileged user when started as root, so that
# permission checks (read-only files and folders) really apply.
set -eu
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  home=$(mktemp -d)
  chown nobody "$home"
  exec setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$home" XDG_RUNTIME_DIR="$home" "$@"
fi
exec "$@"
