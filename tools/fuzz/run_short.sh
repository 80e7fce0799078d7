#!/usr/bin/env bash
# A short fuzz run of the scene loader, seeded from the real content.
# Usage: run_short.sh FUZZER SECONDS
set -euo pipefail
fuzzer="$1"
seconds="${2:-60}"
here="$(cd "$(dirname "$0")" && pwd)"
content="$here/../../content"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"

# Each seed is a mode byte ('0' scene, '1' template) followed by a real file.
n=0
while IFS= read -r -d '' f; do
  case "$f" in
    */templates/*) mode=1 ;;
    *) mode=0 ;;
  esac
  { printf '%s' "$mode"; cat "$f"; } > "$work/corpus/seed$n"
  n=$((n + 1))
done < <(find "$content" -name '*.json' -print0)
echo "fuzz: $n seeds from content/, $seconds s"

[ -x "$fuzzer" ] || { echo "fuzz: no fuzzer at $fuzzer (build the fuzz preset)"; exit 1; }
rc=0
"$fuzzer" "$work/corpus" -dict="$here/json.dict" -max_total_time="$seconds" -timeout=10 \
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
