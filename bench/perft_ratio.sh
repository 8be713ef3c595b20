#!/usr/bin/env bash
# perft(11) of ostrel-engine (preset $2: release by default, or native) against the fixed
# yardstick, built with gcc -O2 -march=native and run alternately in the same run. Prints the
# ratio of medians.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
preset="${2:-release}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target ostrel-engine -j "$(nproc)" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gcc -O2 -march=native -o "$work/refperft" bench/yardstick/refperft.c
ours=() refs=()
for ((i = 0; i < runs; i++)); do
  ours+=("$(build/"$preset"/tools/ostrel-engine perft 11 | awk '{print $4}')")
  refs+=("$("$work/refperft" 11 | awk '{print $4}')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
o=$(median "${ours[@]}") r=$(median "${refs[@]}")
echo "perft 11: ostrel-engine ${o} s, yardstick ${r} s, ratio $(awk -v a="$o" -v b="$r" 'BEGIN {printf "%.3f", a / b}')"
