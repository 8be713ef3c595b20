#!/usr/bin/env bash
# Builds the parsers' libFuzzer targets with clang-14 in build/fuzz, replays every committed
# corpus, then fuzzes each target for $1 seconds (default 5) on all cores.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"

if ! command -v clang-14 >/dev/null || ! command -v clang++-14 >/dev/null; then
  echo "fuzz: skipped, clang-14 is not installed (scripts/setup.sh installs it)"
  exit 0
fi

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD"
fi
# Line tables only (-g1), as in the test presets: backtraces keep their functions and lines.
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_WERROR=ON \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DOSTREL_FUZZ=ON -DOSTREL_BUILD_TESTS=OFF -DOSTREL_BUILD_BENCH=OFF "${launcher[@]}"
cmake --build build/fuzz --target ostrel_fuzz -j "$(nproc)"

jobs="$(nproc)"
# The book, settings and preferences targets write files: a memory-backed folder keeps them fast.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
for corpus in fuzz/corpus/*/; do
  target="$(basename "$corpus")"
  binary="build/fuzz/fuzz/$target"
  echo "fuzz: $target"
  # Replay the seeds, then fuzz from a scratch copy so the committed corpus stays as it is.
  if ! "$binary" -runs=0 "$corpus" >"build/fuzz/$target.log" 2>&1; then
    tail -60 "build/fuzz/$target.log"
    echo "fuzz: $target fails on its committed corpus" >&2
    exit 1
  fi
  work="$(mktemp -d)"
  cp "$corpus"* "$work"/
  if ! "$binary" -fork="$jobs" -max_total_time="$seconds" -artifact_prefix="build/fuzz/$target-" "$work" \
    >"build/fuzz/$target.log" 2>&1; then
    tail -60 "build/fuzz/$target.log"
    rm -rf "$work"
    echo "fuzz: $target failed; the input is in build/fuzz/$target-*" >&2
    exit 1
  fi
  grep -E '^#[0-9]+: cov' "build/fuzz/$target.log" | tail -1 || true
  rm -rf "$work"
done
echo "fuzz: every corpus replayed and every target fuzzed for ${seconds} s"
