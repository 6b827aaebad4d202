#!/usr/bin/env bash
# Runs a test executable as an unprivileged user when started as root, so that
# permission checks (read-only files and folders) really apply. The executable
# is run from a copy in a folder of its own: the build folder may lie where
# that user cannot reach it (under /root, say).
set -eu
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  program_folder=$(mktemp -d)
  home=$(mktemp -d)
  trap 'rm -rf "$program_folder" "$home"' EXIT
  chmod 755 "$program_folder"
  cp "$1" "$program_folder/"
  chown nobody "$home"
  program="$program_folder/$(basename "$1")"
  shift
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME="$home" XDG_RUNTIME_DIR="$home" "$program" "$@"
  exit $?
fi
exec "$@"
