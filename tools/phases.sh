# shellcheck shell=bash
# Phase timing for test.sh, sourced: `phase <name> <command...>` runs one
# command (or shell function) and records its wall seconds, the CPU seconds of
# everything it ran and, for builds, ccache's hits. `phase_summary` prints one
# line per phase, and leaves it as build/phases/phases.tsv; test.sh calls it
# on exit, so a failed run still shows where its time went.

phase_names=()
phase_wall=()
phase_cpu=()
phase_cache=()
phase_open=""
phase_log_dir=$PWD/build/phases
rm -rf "$phase_log_dir"
mkdir -p "$phase_log_dir"

# phase <name> <command...>
# The command runs in this shell, not in a condition, so that set -e still
# stops a phase function at its first failing command; the exit trap then
# closes the phase as failed.
phase() {
    phase_begin "$1"
    shift
    "$@"
    phase_end ""
}

phase_begin() {
    phase_names+=("$1")
    phase_open=${#phase_wall[@]}
    phase_start_wall=$(phase_microseconds)
    phase_start_ticks=$(phase_child_ticks)
    export CCACHE_STATSLOG=$phase_log_dir/ccache-$phase_open.log
}

phase_end() {
    local note=$1 ticks
    ticks=$(phase_child_ticks)
    phase_wall+=($((($(phase_microseconds) - phase_start_wall + 500000) / 1000000)))
    phase_cpu+=($(((ticks - phase_start_ticks) / $(getconf CLK_TCK))))
    phase_cache+=("$(phase_cache_hits "$CCACHE_STATSLOG")")
    if [[ -n $note ]]; then
        phase_names[-1]+=" ($note)"
    fi
    unset CCACHE_STATSLOG
    phase_open=""
}

phase_microseconds() {
    echo $((10#${EPOCHREALTIME//[.,]/}))
}

# CPU ticks (user and system) of the children this shell has waited for,
# read from /proc: the shell's own `times` cannot be read from a subshell.
phase_child_ticks() {
    local stat
    stat=$(</proc/$$/stat)
    stat=${stat##*) }
    # shellcheck disable=SC2086 # the fields are split on purpose
    set -- $stat
    echo $((${14} + ${15}))
}

# "hits/cacheable (rate)" of the compilations a phase ran, and how many ccache
# could not look up (a run that forces recompiling counts them all there);
# empty if the phase compiled nothing.
phase_cache_hits() {
    [[ -s $1 ]] && command -v ccache >/dev/null || return 0
    CCACHE_STATSLOG=$1 ccache --show-log-stats | awk '
        /^Cacheable calls:/ { cacheable = $3; total = $5 }
        /^ *Hits:/ { hits = $2 }
        END {
            line = sprintf("%d/%d", hits, cacheable)
            if (cacheable > 0) line = line sprintf(" (%.0f%%)", 100 * hits / cacheable)
            if (total > cacheable) line = line sprintf(", %d not looked up", total - cacheable)
            print line
        }'
}

phase_summary() {
    if [[ -n $phase_open ]]; then
        phase_end "failed"
    fi
    local total_wall=0 total_cpu=0 index
    echo
    printf "%-30s %8s %8s   %s\n" "Phase" "wall s" "CPU s" "ccache hits"
    for index in "${!phase_names[@]}"; do
        printf "%-30s %8s %8s   %s\n" "${phase_names[index]}" "${phase_wall[index]}" \
            "${phase_cpu[index]}" "${phase_cache[index]}"
        total_wall=$((total_wall + phase_wall[index]))
        total_cpu=$((total_cpu + phase_cpu[index]))
    done
    printf "%-30s %8s %8s\n" "total" "$total_wall" "$total_cpu"
    for index in "${!phase_names[@]}"; do
        printf "%s\t%s\t%s\t%s\n" "${phase_names[index]}" "${phase_wall[index]}" \
            "${phase_cpu[index]}" "${phase_cache[index]}"
    done >"$phase_log_dir/phases.tsv"
    if [[ -n ${CCACHE_DISABLE:-} ]]; then
        echo "ccache: off for this run"
    elif command -v ccache >/dev/null; then
        ccache --show-stats | awk '/Cache size/ { sub(/^ */, "ccache: "); print }'
    fi
}
