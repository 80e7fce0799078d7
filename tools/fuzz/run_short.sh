#!/usr/bin/env bash
# A short fuzz run, seeded from the real files of its kind.
# Usage: run_short.sh FUZZER SECONDS [scenes|scenarios|sounds]
#   scenes     the scene loader, seeded from the JSON under content/ (the default)
#   sounds     the Ogg page reader, seeded from the sounds under content/
#   scenarios  a scenario fuzzer (the parser, or the one that runs what it parses), seeded from
#              the scripts under tests/scenarios/
set -euo pipefail
fuzzer="$1"
seconds="${2:-60}"
kind="${3:-scenes}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"

n=0
dict=()
case "$kind" in
  scenes)
    # Each seed is a mode byte ('0' scene, '1' template) followed by a real file.
    while IFS= read -r -d '' f; do
      case "$f" in
        */templates/*) mode=1 ;;
        *) mode=0 ;;
      esac
      { printf '%s' "$mode"; cat "$f"; } > "$work/corpus/seed$n"
      n=$((n + 1))
    done < <(find "$root/content" -name '*.json' -print0)
    dict=(-dict="$here/json.dict")
    ;;
  scenarios)
    while IFS= read -r -d '' f; do
      cp "$f" "$work/corpus/seed$n"
      n=$((n + 1))
    done < <(find "$root/tests/scenarios" -name '*.scenario*' -print0)
    ;;
  sounds)
    while IFS= read -r -d '' f; do
      cp "$f" "$work/corpus/seed$n"
      n=$((n + 1))
    done < <(find "$root/content" -name '*.ogg' -print0)
    ;;
  *) echo "fuzz: unknown kind $kind (scenes, scenarios or sounds)"; exit 2 ;;
esac
echo "fuzz: $n $kind seeds, $seconds s"

[ -x "$fuzzer" ] || { echo "fuzz: no fuzzer at $fuzzer (the fuzz and asan presets build it)"; exit 1; }
rc=0
"$fuzzer" "$work/corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
  > "$work/log" 2>&1 || rc=$?
grep -vE '^#[0-9]+' "$work/log" | tail -n 40
# libFuzzer leaves an artifact for every crash, leak or timeout it finds.
if [ "$rc" -ne 0 ] || compgen -G "$work/artifacts/*" > /dev/null; then
  echo "fuzz: the fuzzer stopped with status $rc"
  for a in "$work/artifacts"/*; do
    echo "fuzz: found $(basename "$a"):"
    head -c 2000 "$a" | od -c | head -20
  done
  exit 1
fi
echo "fuzz: no crash"
