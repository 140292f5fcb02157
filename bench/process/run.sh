#!/usr/bin/env bash
# Times kvorn-calc as a whole process on a variant that runs to the turn limit (301 turns:
# a planet so short of resources that industry never catches up with the population), once
# with a 10-line and once with a 1,000-line command script.
# Targets on the development machine: 20 ms and 60 ms per process.
#
#   bench/process/run.sh [BUILD_DIR]        (default: build; RUNS=... sets the repetitions)
#
# Uses hyperfine when it is installed, else a timed loop and /usr/bin/time for the memory.
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir="${1:-build}"
# The variants' starting values have a decimal point, which the C locale reads.
export LC_ALL=C
calc="$build_dir/kvorn-calc"
runs="${RUNS:-50}"
if [[ ! -x "$calc" ]]; then
    echo "no $calc: build it first (cmake --build $build_dir --target kvorn-calc)" >&2
    exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Writes one variant directory: $1 the directory, $2 the number of script lines.
make_variant() {
    local dir="$1" lines="$2"
    mkdir -p "$dir"
    printf '[CONST]\r\nGAME=bench\r\nTURN=0\r\nPLANET=1\r\nVARIANT=1\r\nSIZE=1000\r\nRES=0.0001\r\nPOP=1000\r\nCOL=0\r\nIND=0\r\nCAP=0\r\n[CONDITIONS]\r\nYesTerraforming=0\r\n' \
        >"$dir/Kvorn_1.ini"
    # Deliveries, switches and comments in turn, spread over the whole run.
    awk -v n="$lines" 'BEGIN {
        for (i = 0; i < n; i++) {
            t = (i * 7) % 300 + 1
            k = i % 4
            if (k == 0) printf "ON %d COL = 0.5\r\n", t
            else if (k == 1) printf "ON %d CAP = 1.25\r\n", t
            else if (k == 2) printf "ON %d CAP = NOT\r\n", t
            else printf "* line %d: a comment\r\n", i
        }
    }' >"$dir/COL_CAP.txt"
}

make_variant "$work/script10" 10
make_variant "$work/script1000" 1000

# The run must really reach the limit, else the figures measure something else.
for case in script10 script1000; do
    rows=$("$calc" "$work/$case" | grep -c '^ *[0-9]' || true)
    last=$("$calc" "$work/$case" | grep '^ *[0-9]' | tail -1)
    echo "$case: $rows rows, last: $last"
done
echo

if command -v hyperfine >/dev/null; then
    hyperfine --warmup 3 --runs "$runs" -N \
        "$calc $work/script10" "$calc $work/script1000"
    exit 0
fi

for case in script10 script1000; do
    "$calc" "$work/$case" >/dev/null  # warm the caches
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do "$calc" "$work/$case" >/dev/null; done
    end=$(date +%s%N)
    per_run=$(awk -v ns="$((end - start))" -v n="$runs" 'BEGIN { printf "%.2f", ns / n / 1e6 }')
    rss=$(/usr/bin/time -f '%M' "$calc" "$work/$case" 2>&1 >/dev/null | tail -1)
    echo "$case: $per_run ms per process (mean of $runs), max RSS ${rss} KB"
done
