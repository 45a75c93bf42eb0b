#!/usr/bin/env bash
# What the running game costs on each screen, as a player's machine pays it: the release
# build's `screens` program opens the real window (under Xvfb when there is no display),
# is led to a screen, and after a short settling the process's and its main thread's
# share of one core are read from /proc over a span, with the resident memory at its end.
# Every screen is measured in the 640 x 448 window and in full screen.
#
#   bench/screens.sh [build folder] [seconds] [screens...]
#   e.g. bench/screens.sh build/release 10 title map area battle
# Environment: SCREENS_DISPLAY (default :19) is the Xvfb display started when DISPLAY is
# unset, with openbox on it (the game goes full screen only under a window manager);
# SCREENS_SIZE (default 1920x1080) is that display's size, the full-screen size;
# SCREENS_MODES (default "window full") the modes measured; SCREENS_ROUNDS (default 1) how
# many times every screen is measured, round after round: a figure moves by a fifth from
# one run to the next (where the system puts the game and the X server, which reads every
# frame's pixels), and with several rounds each screen's median closes the report. What
# it needs beyond the build's packages (Xvfb, xdpyinfo, openbox) is installed first where
# missing, through `scripts/deps.sh screens`.
set -euo pipefail

build=${1:-build/release}
span=${2:-10}
shift $(( $# > 2 ? 2 : $# ))
screens=("$@")
if [ ${#screens[@]} -eq 0 ]; then
    screens=(title newgame scene map area still battle pause followers deity spells inventory bestiary save load options)
fi
settle=2
build=$(cd "$build" && pwd)
[ -x "$build/screens" ] || { echo "no $build/screens: configure with -DQUORVELD_BENCH=ON and build" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
    "$(dirname "$0")/../scripts/deps.sh" screens
fi

xvfb=
wm=
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
    rm -f "${fifo:-}" "${results:-}"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=${SCREENS_DISPLAY:-:19}
    Xvfb "$DISPLAY" -screen 0 "${SCREENS_SIZE:-1920x1080}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY" >&2; exit 1; }
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

ticks=$(getconf CLK_TCK)
# utime + stime of a /proc stat line (fields 14 and 15; the name in brackets may hold spaces).
cpu() { sed 's/.*) //' "$1" | awk '{print $12 + $13}'; }
now() { date +%s%N; }

fifo=$(mktemp -u)
mkfifo "$fifo"
results=$(mktemp)
rounds=${SCREENS_ROUNDS:-1}
echo "# $(uptime)"
printf '%-10s %-6s %8s %8s %8s\n' screen mode process main rss_MB
# Measures one screen in one mode: a line of the report, kept in $results too.
measure() {
    local screen=$1 mode=$2 arg=
    [ "$mode" = full ] && arg=full
    (cd "$build" && exec ./screens "$screen" $arg) >"$fifo" 2>/dev/null &
    game=$!
    if ! timeout 120 grep -q -m1 ready <"$fifo"; then
        printf '%-10s %-6s %8s\n' "$screen" "$mode" "failed"
        # A game that ended by itself is gone already: the others are still measured.
        kill "$game" 2>/dev/null || true
        wait "$game" 2>/dev/null || true
        game=
        return
    fi
    cat "$fifo" >/dev/null &
    sleep "$settle"
    local p0 m0 t0 p1 m1 t1 rss
    p0=$(cpu /proc/$game/stat); m0=$(cpu /proc/$game/task/$game/stat); t0=$(now)
    sleep "$span"
    p1=$(cpu /proc/$game/stat); m1=$(cpu /proc/$game/task/$game/stat); t1=$(now)
    rss=$(awk '/VmRSS/ {print $2}' /proc/$game/status)
    kill "$game"; wait "$game" 2>/dev/null || true; game=
    awk -v s="$screen" -v m="$mode" -v p=$((p1 - p0)) -v q=$((m1 - m0)) -v dt=$((t1 - t0)) -v hz="$ticks" -v r="$rss" \
        'BEGIN { secs = dt / 1e9; printf "%-10s %-6s %7.1f%% %7.1f%% %8.0f\n", s, m, 100 * p / hz / secs, 100 * q / hz / secs, r / 1024 }' |
        tee -a "$results"
}

for _ in $(seq "$rounds"); do
    for mode in ${SCREENS_MODES:-window full}; do
        for screen in "${screens[@]}"; do measure "$screen" "$mode"; done
    done
done
echo "# $(uptime)"
if [ "$rounds" -gt 1 ]; then
    # Each screen's median over the rounds, with the least and the most beside it.
    echo "# median of $rounds rounds (least-most)"
    tr -d '%' <"$results" | sort -k1,1 -k2,2 -k3,3n | awk '
        function flush() {
            if (n == 0) return
            printf "%-10s %-6s %7.1f%% (%.1f-%.1f)\n", key1, key2, n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2, v[1], v[n]
        }
        $1 != key1 || $2 != key2 { flush(); key1 = $1; key2 = $2; n = 0 }
        { v[++n] = $3 }
        END { flush() }'
fi
