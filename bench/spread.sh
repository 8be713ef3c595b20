# Sourced by the bench scripts: "min/median/max" of the numbers given, with $1 decimals.
spread() {
  local decimals="$1"
  shift
  printf '%s\n' "$@" | sort -g | awk -v d="$decimals" '{a[NR] = $1}
    END {f = "%." d "f"; printf f "/" f "/" f "\n", a[1], (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2), a[NR]}'
}
