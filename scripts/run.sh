#!/usr/bin/env bash
# Set up what running needs, build only the program, and start Surimaru.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --run
exec ./build/surimaru "$@"
