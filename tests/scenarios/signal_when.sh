#!/usr/bin/env bash
# signal_when.sh SIGNAL TEXT GRACE program [args...]
# Runs the program, passing its output through, and sends it SIGNAL as soon as a line of its
# output holds TEXT: a fixed delay would race with how fast the run gets going. Exits with the
# program's own status, or 125 if TEXT never came within a minute or the program did not end
# within GRACE seconds of the signal (it is then killed).
set -u
sig=$1 text=$2 grace=$3
shift 3

coproc RUN { exec "$@" 2>&1; }
pid=$RUN_PID
exec {out}<&"${RUN[0]}"

now() { printf '%s' "${EPOCHREALTIME/./}"; }  # microseconds
started=$(now)
sent=
while :; do
  line=
  IFS= read -r -t 1 -u "$out" line
  rc=$?
  if (( rc == 0 )); then
    printf '%s\n' "$line"
    if [[ -z $sent && $line == *"$text"* ]]; then
      kill -s "$sig" "$pid"
      sent=$(now)
    fi
  else
    printf '%s' "$line"  # part of a line, or a last one without its newline
    (( rc > 128 )) || break  # not a time-out: the program closed its output
  fi
  if [[ -z $sent ]] && (( $(now) - started > 60000000 )); then
    echo "signal_when.sh: no line holding '$text' within 60 s"
    kill -s KILL "$pid"
    exit 125
  fi
  if [[ -n $sent ]] && (( $(now) - sent > grace * 1000000 )); then
    echo "signal_when.sh: still running ${grace} s after SIG$sig"
    kill -s KILL "$pid"
    exit 125
  fi
done
wait "$pid"
status=$?
if [[ -z $sent ]]; then
  echo "signal_when.sh: the program ended (status $status) before a line held '$text'"
  exit 125
fi
echo "signal_when.sh: ended $(( ($(now) - sent) / 1000 )) ms after SIG$sig"
exit "$status"
