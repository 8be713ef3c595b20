#!/usr/bin/env bash
# perft(11) of ostrel-engine (preset $2: release by default, or native) against the fixed
# yardstick bench/yardstick/refperft.c, over $1 interleaved pairs of runs (default 5).
# The yardstick is built as one would build a C program one cares about: with the preset's
# C compiler at -O3 and the preset's CPU flags (none for release, -march=native for native),
# so the ratio compares the programs, not their compiler settings. Prints both times and the
# ratio (ostrel-engine / yardstick, below 1 is faster) as min/median/max over the pairs.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/spread.sh
runs="${1:-5}"
preset="${2:-release}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target ostrel-engine -j "$(nproc)" >/dev/null
cache="build/$preset/CMakeCache.txt"
cc=$(sed -n 's/^CMAKE_C_COMPILER:[A-Z]*=//p' "$cache")
cpu=()
if grep -q '^OSTREL_NATIVE:BOOL=ON' "$cache"; then cpu=(-march=native); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cc" -O3 "${cpu[@]}" -o "$work/refperft" bench/yardstick/refperft.c
ours=() refs=() ratios=()
for ((i = 0; i < runs; i++)); do
  # Alternate which one runs first, so a drift of the machine weighs on both alike.
  if ((i % 2 == 0)); then
    o=$(build/"$preset"/tools/ostrel-engine perft 11 | awk '{print $4}')
    r=$("$work/refperft" 11 | awk '{print $4}')
  else
    r=$("$work/refperft" 11 | awk '{print $4}')
    o=$(build/"$preset"/tools/ostrel-engine perft 11 | awk '{print $4}')
  fi
  ours+=("$o") refs+=("$r") ratios+=("$(awk -v a="$o" -v b="$r" 'BEGIN {print a / b}')")
done
echo "perft 11, preset $preset, yardstick $(basename "$(readlink -f "$cc")") -O3 ${cpu[*]:-(no CPU flags)}, $runs interleaved pairs (min/median/max):"
echo "  ostrel-engine $(spread 3 "${ours[@]}") s, yardstick $(spread 3 "${refs[@]}") s, ratio $(spread 3 "${ratios[@]}")"
