#!/usr/bin/env bash
# Runs a command on a private Xvfb display. Xvfb picks a free display number itself
# (-displayfd), so window tests started together never share or lose one, as they can with
# xvfb-run -a, whose number picking races. -noreset: the server would otherwise reset when its
# last client leaves, and a test opening its next window at that moment finds no display.
#   with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 30 display <"$fifo" || { echo "with_xvfb: Xvfb did not start"; exit 1; }
DISPLAY=":$display" "$@"
