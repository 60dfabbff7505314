#!/usr/bin/env bash
# Sets up, builds and starts Tarnwell 2000.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/dist/tarnwell "$@"
