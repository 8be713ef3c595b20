#!/usr/bin/env bash
# Builds everything and runs Ostrel on its built-in local defaults. The game's screens are
# not built yet, so this shows the engine on the start position: the board, then its move.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
engine=build/release/tools/ostrel-engine
"$engine" board "$@"
"$engine" search --level 100 "$@"
