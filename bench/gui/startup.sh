#!/usr/bin/env bash
# Time from starting the window program to its main window being shown on an X display.
# Usage: bench/gui/startup.sh [path/to/Kvorn_2] [runs]
# Needs Xvfb and xdotool (apt-get install xvfb xdotool). Each run starts a copy of the
# program in a fresh directory (its home directory), waits until the main window is mapped,
# and ends the copy; the figures are milliseconds, the median last.
set -euo pipefail
program=${1:-build/Kvorn_2}
runs=${2:-10}
command -v xdotool >/dev/null || { echo "startup.sh needs xdotool" >&2; exit 1; }
program=$(realpath "$program")

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    # A display of its own, on a number the server picks free.
    Xvfb -displayfd 3 -screen 0 1280x800x24 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    until [ -s "$work/display" ]; do sleep 0.05; done
    export DISPLAY=":$(head -n1 "$work/display")"
fi
# Every start is a first start, in the design layout; the user's own layout stays untouched.
export XDG_CONFIG_HOME="$work/config"

times=()
for run in $(seq "$runs"); do
    home="$work/home$run"
    mkdir "$home"
    # A file name of its own: the single-instance guard would refuse a copy named like one
    # running elsewhere for this user.
    cp "$program" "$home/Kvorn_2-bench-$$"
    start=$(date +%s%N)
    "$home/Kvorn_2-bench-$$" >/dev/null 2>&1 &
    pid=$!
    # Polled here: xdotool's own --sync waits half a second between its looks.
    until xdotool search --onlyvisible --name "Calculate for planets" >/dev/null 2>&1; do
        sleep 0.005
    done
    end=$(date +%s%N)
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    times+=($(( (end - start) / 1000000 )))
done
# The copy has ended; its lock files (in the user's runtime directory and his home, as the
# password database gives it) would only pile up.
for d in "/run/user/$(id -u)/kvorn" "$(getent passwd "$(id -u)" | cut -d: -f6)/.local/state/kvorn"; do
  rm -f "$d/kvorn-instance-Kvorn_2-bench-$$.lock"
done
printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' '
echo
echo "median: $(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p") ms"
