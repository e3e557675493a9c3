#!/usr/bin/env bash
# build-budget.sh: how long ./test.sh takes on a two-core machine.
#
# Runs ./test.sh twice on fresh clones of the current commit in a temporary
# folder, pinned to two cores: cold, reading nothing from ccache, then warm, in
# another folder, with the cache the cold run filled (as CI finds it after the
# working copy was built). Prints the phase table of both runs with the
# machine's load beside them, and the CPU-minutes of the cold builds per 1,000
# lines of C++.
#
# Both runs use a ccache folder of their own, so they neither read nor disturb
# the user's cache. VANTREL_BUDGET_CORES picks other cores than 0,1.
set -euo pipefail

root=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$root" rev-parse HEAD)
cores=${VANTREL_BUDGET_CORES:-0,1}
core_count=$(taskset -c "$cores" nproc)

if [[ -n $(git -C "$root" status --porcelain --untracked-files=no) ]]; then
    echo "build-budget: uncommitted changes are not measured; it clones $commit" >&2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-budget.XXXXXX")
export CCACHE_DIR=$work/ccache
# The clones and the cache take gigabytes; the logs stay, also after a failure.
trap 'rm -rf "$work/cold" "$work/warm" "$CCACHE_DIR"' EXIT
unset CCACHE_DISABLE CCACHE_RECACHE VANTREL_JOBS

# The tests read reference data from ../shared beside the checkout, as on CI.
if [[ -d $root/../shared ]]; then
    ln -s "$(realpath "$root/../shared")" "$work/shared"
else
    echo "build-budget: no ../shared beside $root; the tests of reference data will fail" >&2
fi

# The one-minute load average every 30 seconds while a run lasts.
sample_load() {
    while true; do
        cut -d ' ' -f 1 /proc/loadavg
        sleep 30
    done
}

# run_test_script <folder name> [environment...]
run_test_script() {
    local name=$1 clone=$work/$1
    shift
    git clone --quiet --no-checkout "$root" "$clone"
    git -C "$clone" checkout --quiet --detach "$commit"
    echo "$name run: ./test.sh in $clone on cores $cores, log $work/$name.log"

    sample_load >"$work/$name.load" &
    local sampler=$! status=0
    (cd "$clone" && env "$@" taskset -c "$cores" ./test.sh) >"$work/$name.log" 2>&1 || status=$?
    kill "$sampler"
    wait "$sampler" 2>/dev/null || true
    echo "exit status: $status" >>"$work/$name.log"
    # The per-unit compile times outlive the clone, for slowest_units below.
    local build
    for build in "$clone"/build/*/; do
        [[ -f $build/.ninja_log ]] && cp "$build/.ninja_log" "$work/$name-$(basename "$build").ninja_log"
    done
    return 0
}

# The ten slowest steps of a run's builds, from ninja's logs: seconds, build, output.
slowest_units() {
    local log
    for log in "$work/$1"-*.ninja_log; do
        [[ -f $log ]] || continue
        awk -v build="$(basename "$log" .ninja_log)" '!/^#/ {
            printf "%7.1f  %s  %s\n", ($2 - $1) / 1000, build, $4 }' "$log"
    done | sort -rn | head -n 10
}

# The phase table closes test.sh's output: the lines from its last header on.
phase_table() {
    awk '/^Phase / { table = ""; inside = 1 } /^exit status:/ { inside = 0 }
        inside { table = table $0 "\n" } END { printf "%s", table }' "$1"
}

# The CPU seconds of the phases that compile, from the table test.sh leaves.
build_cpu_seconds() {
    awk -F '\t' '$1 ~ / build/ { sum += $3 } END { print sum + 0 }' "$1"
}

load_summary() {
    awk '{ sum += $1; if ($1 > max) max = $1 } END {
        printf "load (1-minute average, every 30 s): mean %.1f, highest %.1f, on %d CPUs\n", sum / NR, max, cpus }' \
        cpus="$(nproc --all)" "$1"
}

run_test_script cold CCACHE_RECACHE=1
run_test_script warm

lines=$(cd "$work/cold" && git ls-files -z -- '*.cpp' '*.h' | xargs -0 cat | wc -l)
for name in cold warm; do
    echo
    echo "== $name run of $commit on $core_count cores"
    load_summary "$work/$name.load"
    phase_table "$work/$name.log"
    grep -e '^exit status' "$work/$name.log"
    echo "slowest steps (seconds, build, output):"
    slowest_units "$name"
done
echo
awk -v cpu="$(build_cpu_seconds "$work/cold/build/phases/phases.tsv")" -v lines="$lines" 'BEGIN {
    printf "cold builds: %.1f CPU-minutes for %d lines of C++, %.2f CPU-minutes per 1,000 lines\n",
        cpu / 60, lines, cpu / 60 / (lines / 1000) }'
echo "logs: $work"
