#!/usr/bin/env bash
# Builds everything and runs Ostrel on its built-in local defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/tools/ostrel-engine board --position "---------------------------OX------XO---------------------------" --to-move X "$@"
