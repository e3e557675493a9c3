#!/usr/bin/env bash
# build-budget.sh [commit]: how long ./test.sh takes on a two-core machine.
#
# Runs ./test.sh on a fresh clone of the commit (default: the current one) in
# a temporary folder, pinned to two cores, twice: cold, reading nothing from
# ccache, as CI runs it; then warm, in the same clone after a one-line change
# to a widely included header of Common/Utilities (VANTREL_BUDGET_HEADER,
# default Common/Utilities/Color.h), as a developer's next run after an edit.
# Prints the phase table of both runs (wall and CPU seconds per phase, and
# their totals) with the machine's load beside them, the ten slowest build
# steps of each run, and the CPU-minutes of the cold builds per 1,000 lines
# of C++.
#
# The runs use a ccache folder of their own, so they neither read nor disturb
# the user's cache. VANTREL_BUDGET_CORES picks other cores than 0,1;
# VANTREL_BUDGET_WARM=0 leaves out the warm run.
set -euo pipefail

root=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$root" rev-parse "${1:-HEAD}")
cores=${VANTREL_BUDGET_CORES:-0,1}
core_count=$(taskset -c "$cores" nproc)
header=${VANTREL_BUDGET_HEADER:-Common/Utilities/Color.h}

if [[ -z ${1:-} && -n $(git -C "$root" status --porcelain --untracked-files=no) ]]; then
    echo "build-budget: uncommitted changes are not measured; it clones $commit" >&2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-budget.XXXXXX")
clone=$work/clone
export CCACHE_DIR=$work/ccache
# The clone and the cache take gigabytes; the logs stay, also after a failure.
trap 'rm -rf "$clone" "$CCACHE_DIR"' EXIT
unset CCACHE_DISABLE CCACHE_RECACHE VANTREL_JOBS

# The one-minute load average every 30 seconds while a run lasts.
sample_load() {
    while true; do
        cut -d ' ' -f 1 /proc/loadavg
        sleep 30
    done
}

# run_test_script <run name> [environment...]
run_test_script() {
    local name=$1
    shift
    echo "$name run: ./test.sh in $clone on cores $cores, log $work/$name.log"
    sample_load >"$work/$name.load" &
    local sampler=$! status=0
    (cd "$clone" && env "$@" taskset -c "$cores" ./test.sh) >"$work/$name.log" 2>&1 || status=$?
    kill "$sampler"
    wait "$sampler" 2>/dev/null || true
    echo "exit status: $status" >>"$work/$name.log"
    # The phase table and the per-step build times outlive the clone: ninja
    # appends to its log, so a run's steps are the lines it added.
    cp "$clone/build/phases/phases.tsv" "$work/$name.phases.tsv" 2>/dev/null || true
    local log build
    for log in "$clone"/build/*/.ninja_log; do
        [[ -f $log ]] || continue
        build=$(basename "$(dirname "$log")")
        if [[ -f $work/cold-$build.ninja_log && $name != cold ]]; then
            tail -n +"$(($(wc -l <"$work/cold-$build.ninja_log") + 1))" "$log" >"$work/$name-$build.ninja_log"
        else
            cp "$log" "$work/$name-$build.ninja_log"
        fi
    done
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

# The ten slowest steps of a run's builds: seconds, build, output.
slowest_steps() {
    local log
    for log in "$work/$1"-*.ninja_log; do
        [[ -f $log ]] || continue
        awk -v build="$(basename "$log" .ninja_log)" '!/^#/ {
            printf "%7.1f  %s  %s\n", ($2 - $1) / 1000, build, $4 }' "$log"
    done | sort -rn | head -n 10
}

load_summary() {
    awk '{ sum += $1; if ($1 > max) max = $1 } END {
        printf "load (1-minute average, every 30 s): mean %.1f, highest %.1f, on %d CPUs\n", sum / NR, max, cpus }' \
        cpus="$(nproc --all)" "$1"
}

git clone --quiet --no-checkout "$root" "$clone"
git -C "$clone" checkout --quiet --detach "$commit"
lines=$(cd "$clone" && git ls-files -z -- '*.cpp' '*.h' | xargs -0 cat | wc -l)
runs=(cold)
run_test_script cold CCACHE_RECACHE=1
if [[ ${VANTREL_BUDGET_WARM:-1} != 0 ]]; then
    # A declaration at the end changes what every unit including the header
    # compiles, as an edit of an inline function would; a comment would not.
    sed -i '$a inline constexpr int buildBudgetProbe = 1;' "$clone/$header"
    runs+=(warm)
    run_test_script warm
fi

for name in "${runs[@]}"; do
    echo
    echo "== $name run of $commit on $core_count cores"
    [[ $name == warm ]] && echo "(after a one-line change to $header)"
    load_summary "$work/$name.load"
    phase_table "$work/$name.log"
    grep -e '^exit status' "$work/$name.log"
    echo "slowest build steps (seconds, build, output):"
    slowest_steps "$name"
done
echo
awk -v cpu="$(build_cpu_seconds "$work/cold.phases.tsv")" -v lines="$lines" 'BEGIN {
    printf "cold builds: %.1f CPU-minutes for %d lines of C++, %.2f CPU-minutes per 1,000 lines\n",
        cpu / 60, lines, cpu / 60 / (lines / 1000) }'
echo "logs: $work"
