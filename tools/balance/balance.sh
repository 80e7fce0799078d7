#!/usr/bin/env bash
# Plays every level of every mode with the automated player and writes the balance report:
# docs/balance.md (a table per mode) and docs/balance.png (time used, health left and kills
# per level, one line per mode), drawn by gnuplot.
#
#   tools/balance/balance.sh [BUILD_DIR]      (default build/dev; JOBS=3 runs in parallel)
#   BALANCE_FROM=results.txt tools/balance/balance.sh   (redraws the report from saved runs;
#                                                        BALANCE_RESULTS=FILE saves them)
#
# Custom mode is played with the dragon, the car and the lion on every level (CAR_LEVELS and
# LION_LEVELS narrow the car's and the lion's); free mode, which has no target, for five
# minutes. Exits non-zero when any level is not won.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/dev}"
autoplay="$build/bin/ironshift-autoplay"
jobs="${JOBS:-3}"
[ -n "${BALANCE_FROM:-}" ] || [ -x "$autoplay" ] || { echo "balance: no $autoplay; build it first" >&2; exit 2; }
command -v gnuplot >/dev/null || { echo "balance: gnuplot is missing (scripts/setup installs it)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
car_levels="${CAR_LEVELS:-$(seq -s " " 1 50)}"
lion_levels="${LION_LEVELS:-$(seq -s " " 1 50)}"

{
  for n in $(seq 1 50); do
    echo "classic - $n --mode 0 --level $n --limit 800"
    echo "mech - $n --mode 1 --level $n --limit 800"
    echo "custom dragon $n --mode 2 --custom 0 --level $n --limit 800"
  done
  for n in $car_levels; do echo "custom car $n --mode 2 --custom 1 --level $n --limit 800"; done
  for n in $lion_levels; do echo "custom lion $n --mode 2 --custom 2 --level $n --limit 800"; done
  echo "free - 1 --mode 3 --limit 300"
} > "$work/runs"

# One line per run: mode form level seconds points kills health result cpu-seconds.
play() {
  local mode="$1" form="$2" level="$3"; shift 3
  local line cpu
  line=$( { /usr/bin/time -f "cpu %U %S" "$autoplay" "$@" 2>&1 || true; } )
  cpu=$(echo "$line" | awk '/^cpu /{printf "%.1f", $2 + $3}')
  echo "$line" | awk -v m="$mode" -v f="$form" -v l="$level" -v cpu="$cpu" '
    /^level [0-9]+ \(index/ {
      result = $0; sub(/^[^:]*: /, "", result); sub(/ after.*/, "", result); gsub(/ /, "_", result)
      match($0, /after [0-9.]+ s/); s = substr($0, RSTART + 6, RLENGTH - 8)
      match($0, /s of game time, -?[0-9]+ points/); p = substr($0, RSTART + 15, RLENGTH - 22)
      match($0, /[0-9]+ kills/); k = substr($0, RSTART, RLENGTH - 6)
      match($0, /health -?[0-9.]+/); h = substr($0, RSTART + 7, RLENGTH - 7)
      print m, f, l, s, p, k, h, result, cpu; found = 1
    }
    END { if (!found) print m, f, l, 0, 0, 0, 0, "no_verdict_(crashed)", cpu }'
}
export -f play
export autoplay
if [ -n "${BALANCE_FROM:-}" ]; then
  sort -k1,1 -k3,3n "$BALANCE_FROM" > "$work/results"
else
  xargs -P "$jobs" -L 1 bash -c 'play "$@"' _ < "$work/runs" | sort -k1,1 -k3,3n > "$work/results"
fi

# The report.
out=docs/balance.md
{
  echo "# Balance"
  echo
  echo "What the automated player (seed 1) makes of every level of every mode: the game time it"
  echo "used, the health it had left and the enemies it destroyed. Regenerate with"
  echo "\`tools/balance/balance.sh\` (about $(awk '{c += $9} END {printf "%d", c / 60 + 1}' "$work/results") CPU-minutes; needs gnuplot); $(date -u +%Y-%m-%d)."
  echo
  echo "![time used, health left and kills per level](balance.png)"
  echo
  for mode in classic mech custom; do
    echo "## ${mode^}"
    echo
    if [ "$mode" = custom ]; then
      echo "| level | form | result | time (s) | of (s) | health | kills | CPU (s) |"
      echo "|---|---|---|---|---|---|---|---|"
    else
      echo "| level | result | time (s) | of (s) | health | kills | CPU (s) |"
      echo "|---|---|---|---|---|---|---|"
    fi
    awk -v mode="$mode" '$1 == mode {
      limit = 120 + 10 * ($3 - 1); r = $8; gsub(/_/, " ", r)
      if (mode == "custom") printf "| %d | %s | %s | %.1f | %d | %.1f | %d | %.1f |\n", $3, $2, r, $4, limit, $7, $6, $9
      else printf "| %d | %s | %.1f | %d | %.1f | %d | %.1f |\n", $3, r, $4, limit, $7, $6, $9
    }' "$work/results"
    echo
    forms="-"
    [ "$mode" = custom ] && forms="dragon car lion"
    for form in $forms; do
      [ "$form" = "-" ] || { echo "Blocks of ten, the $form's levels:"; echo; }
      awk -v mode="$mode" -v form="$form" '$1 == mode && $2 == form {
        b = int(($3 - 1) / 10); n[b]++; t[b] += $4 / (120 + 10 * ($3 - 1)); h[b] += $7; if ($8 == "won") w[b]++
      } END {
        print "| levels | won | time used of the limit | health left |"; print "|---|---|---|---|"
        for (b = 0; b < 5; b++) if (n[b]) printf "| %d-%d | %d of %d | %.0f%% | %.1f |\n", 10 * b + 1, 10 * b + 10, w[b], n[b], 100 * t[b] / n[b], h[b] / n[b]
      }' "$work/results"
      echo
    done
  done
  echo "## Free mode"
  echo
  awk '$1 == "free" {r = $8; gsub(/_/, " ", r); printf "Five minutes of free mode: %s, %d points, %d kills, health %.1f.\n", r, $5, $6, $7}' "$work/results"
} > "$out"

for mode in classic mech; do awk -v m="$mode" '$1 == m {print $3, $4, $7, $6}' "$work/results" > "$work/$mode.dat"; done
for form in dragon car lion; do awk -v f="$form" '$1 == "custom" && $2 == f {print $3, $4, $7, $6}' "$work/results" > "$work/$form.dat"; done
# One panel per figure: columns 2, 3 and 4 of each mode's and form's data.
panel() {
  local column="$1" sep=""
  printf 'plot'
  for line in "classic:classic" "mech:mech" "dragon:custom (dragon)" "car:custom (car)" "lion:custom (lion)"; do
    printf '%s "%s" using 1:%s with linespoints title "%s"' "$sep" "$work/${line%%:*}.dat" "$column" "${line#*:}"
    sep=","
  done
  echo
}
gnuplot <<GNUPLOT
set terminal png size 1000,900
set output "docs/balance.png"
set multiplot layout 3,1 title "Automated player, every level of every mode"
set key outside right
set grid
set xrange [0.5:50.5]
set ylabel "time used (s)"
$(panel 2)
set ylabel "health left"
$(panel 3)
set ylabel "kills"
set xlabel "level"
$(panel 4)
unset multiplot
GNUPLOT
cp "$work/results" "${BALANCE_RESULTS:-/dev/null}" 2>/dev/null || true
echo "balance: wrote $out and docs/balance.png"
# A real check: every level of every mode is to be won (free mode has no target to win).
lost=$(awk '$1 != "free" && $8 != "won" {printf "  %s %s level %d: %s\n", $1, $2, $3, $8}' "$work/results")
if [ -n "$lost" ]; then
  echo "balance: not won:" >&2
  echo "$lost" | tr _ ' ' >&2
  exit 1
fi
