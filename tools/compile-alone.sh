#!/usr/bin/env bash
# Compiles units on their own, each as if it were the only unit of its
# program, and says which of them fail: a unit must include what it uses.
#
#   tools/compile-alone.sh [--gcc] [--recent HOURS | unit.cpp ...]
#
# Without units it checks every unit of the build (the game, the tests, the
# benchmarks and the fuzz targets); given units (paths from the repository
# root, or absolute) it checks those. Headers and files that are no unit of
# the build are passed over with a note. --recent H checks the units whose
# compiling alone the commits of the last H hours before the newest may have
# changed (tools/changed-units.sh): test.sh checks those of the last three
# hours, the longest a working session lasts.
#
# The batched builds (run.sh, test.sh) compile a whole folder as one unit, so
# a unit that forgot an include still compiles there when an earlier unit of
# its folder brought it; precompiled headers hide a forgotten include of the
# standard library, Boost, glm or GoogleTest the same way. Here each unit is
# compiled alone, without precompiled headers, with the flags of a configure
# without batches (tests, benchmarks and, with clang, the fuzz targets on;
# warnings are errors, so a constant that only a neighbour used fails too).
# Only the syntax is checked (-fsyntax-only): no code is made, which is where
# most of a unit's compile time goes, and every error and warning of the
# unit's own text is still found.
#
# The configure lives in build/alone (build/alone-gcc with --gcc, GCC's
# flags and warnings; it has no fuzz targets, which need clang). Units run
# side by side, VANTREL_JOBS at once (default: the CPUs this process may
# use). It exits 1 when a unit fails, 2 on wrong use.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: tools/compile-alone.sh [--gcc] [--recent HOURS | unit.cpp ...]" >&2
    exit 2
}
compiler=clang
recent=""
while [[ ${1:-} == -* ]]; do
    case $1 in
    --gcc) compiler=gcc ;;
    --recent)
        [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || usage
        recent=$2
        shift
        ;;
    *) usage ;;
    esac
    shift
done
if [[ -n $recent ]]; then
    (($# == 0)) || usage
    mapfile -t changed < <(tools/changed-units.sh "$recent")
    if ((${#changed[@]} == 0)); then
        echo "the commits of the last $recent hours changed no unit and took no include from a header"
        exit 0
    fi
    set -- "${changed[@]}"
fi

if [[ $compiler == clang ]]; then
    build=build/alone
    options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVANTREL_FUZZ=ON)
else
    build=build/alone-gcc
    options=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DVANTREL_FUZZ=OFF)
fi
mkdir -p build
cmake -S . -B "$build" -G Ninja "${options[@]}" -DVANTREL_TESTS=ON -DVANTREL_BENCHMARKS=ON \
    -DVANTREL_UNITY_BUILD=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log" >&2
    exit 1
}

# One line per unit: its absolute path, a tab, the folder to compile in, a
# tab, its command. The compile database writes each entry's fields in the
# order directory, command, file (CMake's own format); a unit that two
# programs compile (a threaded test) keeps its first command.
table=$build/alone-units.tsv
sed -n -e 's/^  "directory": "\(.*\)",$/D\t\1/p' -e 's/^  "command": "\(.*\)",$/C\t\1/p' \
    -e 's/^  "file": "\(.*\)",\{0,1\}$/F\t\1/p' "$build/compile_commands.json" |
    awk -F'\t' '$1 == "D" { folder = $2 } $1 == "C" { command = $2 }
        $1 == "F" && !seen[$2]++ { print $2 "\t" folder "\t" command }' >"$table"

units=()
if (($# == 0)); then
    mapfile -t units < <(cut -f1 "$table" | grep -v "^$PWD/$build/")
else
    for unit in "$@"; do
        absolute=$(realpath -m "$unit")
        if awk -F'\t' -v unit="$absolute" '$1 == unit { found = 1 } END { exit !found }' "$table"; then
            units+=("$absolute")
        else
            echo "not a unit of the build, passed over: $unit"
        fi
    done
fi
if ((${#units[@]} == 0)); then
    echo "no unit to compile"
    exit 0
fi

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# The command as the compile database has it, JSON's escapes undone (each
# backslash before a character stands for that character), its output and
# -c swapped for a syntax check.
compile_alone() {
    local unit=$1 results=$2 table=$3 line folder command
    line=$(awk -F'\t' -v unit="$unit" '$1 == unit { print; exit }' "$table")
    folder=$(cut -f2 <<<"$line")
    command=$(cut -f3- <<<"$line" | sed -e 's/\\\(.\)/\1/g' -e 's/ -o [^ ]* -c / -fsyntax-only /')
    local log
    log=$results/$(tr '/' '_' <<<"$unit").log
    if ! (cd "$folder" && eval "$command") >"$log" 2>&1; then
        echo "$unit" >>"$log.failed"
    fi
}
export -f compile_alone

jobs=${VANTREL_JOBS:-$(nproc)}
printf '%s\0' "${units[@]}" |
    xargs -0 -P "$jobs" -I{} bash -c 'compile_alone "$1" "$2" "$3"' _ {} "$results" "$table"

failed=0
for marker in "$results"/*.failed; do
    [[ -e $marker ]] || continue
    failed=$((failed + 1))
    echo "=== $(cat "$marker") does not compile alone:"
    cat "${marker%.failed}"
done
echo "$((${#units[@]} - failed)) of ${#units[@]} units compile alone ($compiler)"
((failed == 0))
