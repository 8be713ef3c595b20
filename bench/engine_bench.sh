#!/usr/bin/env bash
# The engine bench (`ostrel-engine bench`: the suite at depths 8, 10 and 11 and one game at
# depth 8) of preset $2 (native by default) run $1 times (default 3). Prints, per part, the
# nodes (the same every run: the search is deterministic), the total time and the slowest
# move as min/median/max over the runs, and checks the checksum against the baseline.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/spread.sh
runs="${1:-3}"
preset="${2:-native}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target ostrel-engine -j "$(nproc)" >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for ((i = 0; i < runs; i++)); do
  build/"$preset"/tools/ostrel-engine bench >>"$out"
done
grep -q 'behaviour changed' "$out" && { echo "engine bench: the checksum differs from the baseline" >&2; exit 1; }
echo "ostrel-engine bench, preset $preset, $runs runs (min/median/max):"
for part in "depth 8" "depth 10" "depth 11" "game d8"; do
  lines=$(grep "^$part " "$out")
  nodes=$(awk '{print $4}' <<<"$lines" | sort -u | paste -sd,)
  times=($(awk '{print $6}' <<<"$lines"))
  slowest=($(awk '{print $(NF - 1)}' <<<"$lines"))
  echo "  $part: nodes $nodes, time $(spread 2 "${times[@]}") s, slowest move $(spread 0 "${slowest[@]}") ms"
done
