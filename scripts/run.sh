#!/usr/bin/env bash
# Set up what is missing, build, and start Surimaru.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec ./build/surimaru "$@"
