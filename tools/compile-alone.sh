#!/usr/bin/env bash
# Compiles units and headers on their own, each as if it were the only unit
# of its program, and says which of them fail: a file must include what it
# uses.
#
#   tools/compile-alone.sh [--gcc] [--list] [--changes LIMIT | file.cpp|file.h ...]
#
# Without files it checks every unit of the build (the game, the tests, the
# benchmarks and the fuzz targets); given files (paths from the repository
# root, or absolute) it checks those: a header through a one-line unit that
# includes it, with the flags of a unit that includes it (one of its own
# folder first). Other files are passed over with a note.
#
# --changes LIMIT checks at most LIMIT units and headers that the newest
# changes may have broken, the uncommitted ones first, then commit by commit
# back along the first-parent line (tools/changed-units.sh), and says how far
# back that reached and what it left; where the history cannot tell (a source
# archive, a shallow clone) it says so and checks an even share of all units
# and headers within the limit. test.sh checks 100 so.
# --list prints the files it would check, and compiles nothing.
#
# The batched builds (run.sh, test.sh) compile a whole folder as one unit, so
# a unit that forgot an include still compiles there when an earlier unit of
# its folder brought it; precompiled headers hide a forgotten include of the
# standard library, Boost, glm or GoogleTest the same way. Here each file is
# compiled alone, without precompiled headers, with the flags of a configure
# without batches (tests, benchmarks and, with clang, the fuzz targets on;
# warnings are errors, so a constant that only a neighbour used fails too).
# Only the syntax is checked (-fsyntax-only): no code is made, which is where
# most of a unit's compile time goes, and every error and warning of the
# file's own text is still found.
#
# The configure lives in build/alone (build/alone-gcc with --gcc, GCC's
# flags and warnings; it has no fuzz targets, which need clang); it makes no
# build, only the compile database. VANTREL_ALONE_DATABASE=FILE reads that
# compile database instead and configures nothing (ChangedUnitsTests hand it
# one of their own, whose commands run a stand-in compiler); the table of
# units made from it still goes into build/alone. Files are compiled side by
# side, VANTREL_JOBS at once (default: the CPUs this process may use). It
# exits 1 when a file fails, 2 on wrong use.
#
# It exits 1 too, with a line that says which step failed and why, when it
# cannot look: the configure, the compile database or the table of units made
# from it (missing, empty, an entry without its command), tools/changed-units.sh
# (git, the include graph's query for the units at risk), the include graph's
# query for the unit that compiles a header. A file counts as compiled alone
# only when its own compile was seen to succeed.
#
# The checkout's path is taken as plain text everywhere (never as a pattern
# of grep or sed, nor through awk's -v, which reads backslashes as escapes),
# so a checkout under a folder whose name holds brackets, &, | or a
# backslash is checked alike.
set -euo pipefail
# A failing command inside $(...) fails the substitution, as it would outside.
shopt -s inherit_errexit
cd -P "$(dirname "$0")/.."

usage() {
    echo "usage: tools/compile-alone.sh [--gcc] [--list] [--changes LIMIT | file.cpp|file.h ...]" >&2
    exit 2
}

# Ends the check red: a step it needs failed, so it cannot look.
fail() {
    echo "compile-alone.sh: $*" >&2
    exit 1
}
compiler=clang
changes=""
list=""
while [[ ${1:-} == -* ]]; do
    case $1 in
    --gcc) compiler=gcc ;;
    --list) list=1 ;;
    --changes)
        [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || usage
        changes=$2
        shift
        ;;
    *) usage ;;
    esac
    shift
done
[[ -z $changes ]] || (($# == 0)) || usage

if [[ $compiler == clang ]]; then
    build=build/alone
    options=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVANTREL_FUZZ=ON)
else
    build=build/alone-gcc
    options=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DVANTREL_FUZZ=OFF)
fi
mkdir -p "$build"
database=${VANTREL_ALONE_DATABASE:-}
if [[ -z $database ]]; then
    database=$build/compile_commands.json
    cmake -S . -B "$build" -G Ninja "${options[@]}" -DVANTREL_TESTS=ON -DVANTREL_BENCHMARKS=ON \
        -DVANTREL_UNITY_BUILD=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >"$build.configure.log" 2>&1 || {
        cat "$build.configure.log" >&2
        fail "the configure of $build failed (its output above, also in $build.configure.log)"
    }
fi
[[ -f $database ]] || fail "no compile database at $database: no command to compile a unit with"

# One line per unit: its absolute path, a tab, the folder to compile in, a
# tab, its command as a shell would read it (quotes and backslashes of the
# command line kept, the JSON escapes around them undone: \" and \\ and \/
# stand for the character after the backslash; an escaped tab or line break
# stays as written, as the table's tabs and lines could not hold it). The
# compile database writes each entry's fields in the order directory,
# command, file (CMake's own format); a unit that two programs compile (a
# threaded test) keeps its first command. An entry whose folder or command
# was not read keeps them empty, and the check below stops there.
table=$build/alone-units.tsv
sed -n -e 's/^  "directory": "\(.*\)",$/D\t\1/p' -e 's/^  "command": "\(.*\)",$/C\t\1/p' \
    -e 's/^  "file": "\(.*\)",\{0,1\}$/F\t\1/p' "$database" |
    sed 's/\\\([\\"/]\)/\1/g' |
    awk -F'\t' '$1 == "D" { folder = $2 } $1 == "C" { command = $2 }
        $1 == "F" { if (!seen[$2]++) print $2 "\t" folder "\t" command; folder = ""; command = "" }' >"$table" ||
    fail "cannot make the table of units from the compile database $database"
[[ -s $table ]] || fail "no unit in the compile database $database (none there, or entries in a form this" \
    "script does not read): nothing to compile alone"
incomplete=$(awk -F'\t' '$2 == "" || $3 == "" { print $1; exit }' "$table")
[[ -z $incomplete ]] || fail "the compile database $database has no folder or no command for $incomplete"

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

is_unit() {
    unit="$PWD/$1" awk -F'\t' '$1 == ENVIRON["unit"] { found = 1 } END { exit !found }' "$table"
}

# Every unit of the table outside the build folder (the build's own
# generated units), from the repository root.
units_outside_build() {
    root=$PWD build=$build awk -F'\t' '
        BEGIN { prefix = ENVIRON["root"] "/"; build = prefix ENVIRON["build"] "/" }
        index($1, prefix) == 1 && index($1, build) != 1 { print substr($1, length(prefix) + 1) }' "$table"
}

# The files to check, from the repository root.
files=()
if [[ -n $changes ]]; then
    tools/changed-units.sh "$table" "$changes" >"$results/changed" ||
        fail "tools/changed-units.sh failed (exit $?): cannot tell which units and headers the newest" \
            "changes may have broken"
    mapfile -t files <"$results/changed"
elif (($# == 0)); then
    units_outside_build >"$results/units" || fail "cannot read the units of the table $table"
    mapfile -t files <"$results/units"
else
    for file in "$@"; do
        file=$(realpath -m --relative-to=. "$file")
        if is_unit "$file" || [[ $file == *.h && -f $file ]]; then
            files+=("$file")
        else
            echo "neither a unit of the build nor a header, passed over: $file"
        fi
    done
fi
if ((${#files[@]} == 0)); then
    echo "nothing to compile"
    exit 0
fi
if [[ -n $list ]]; then
    printf '%s\n' "${files[@]}"
    exit 0
fi

# The unit whose command compiles each header, "header<TAB>unit".
hosts=$results/hosts.tsv
headers=()
for file in "${files[@]}"; do
    if [[ $file == *.h ]]; then
        headers+=("$file")
    fi
done
: >"$hosts"
if ((${#headers[@]} > 0)); then
    printf '%s\n' "${headers[@]}" | tools/include-graph.sh host "$table" >"$hosts" ||
        fail "the include graph's host query failed (exit $?): no unit whose flags compile the headers"
fi

# Compiles one file as its own unit: a unit with the command the compile
# database has for it, a header with its host unit's, through a one-line
# unit that includes it (so that #pragma once is not in the main file). The
# command is split into its words as a shell would (tools/command-words.awk:
# a quoted path with a space stays one word) and run as those words, with
# no shell between; its output (-o and the word after it), -c and the unit
# (the table's path, the database's "file") give way to a syntax check of
# the file. The file's log is named by its number in the list (paths made
# flat could meet), and a marker beside it says that the compile succeeded.
compile_alone() {
    local results=$1 table=$2 hosts=$3 number=$4 file=$5 unit source line folder log command words=() \
        arguments=() at
    log=$results/$number.log
    unit=$file
    source=$PWD/$file
    if [[ $file == *.h ]]; then
        unit=$(header=$file awk -F'\t' '$1 == ENVIRON["header"] { print $2; exit }' "$hosts")
        if [[ -z $unit ]]; then
            echo "no unit includes $file or lies in a folder above it, so no flags to compile it with" >"$log"
            return
        fi
        source=$results/$number.cpp
        echo "#include \"$PWD/$file\"" >"$source"
    fi
    line=$(unit="$PWD/$unit" awk -F'\t' '$1 == ENVIRON["unit"] { print; exit }' "$table")
    if [[ -z $line ]]; then
        echo "the compile database has no command for $unit" >"$log"
        return
    fi
    folder=$(cut -f2 <<<"$line")
    if ! command=$(cut -f3- <<<"$line" | awk -v print_words=1 -f tools/command-words.awk); then
        echo "cannot split the command of $unit into its words" >"$log"
        return
    fi
    mapfile -t words <<<"$command"
    for ((at = 0; at < ${#words[@]}; at++)); do
        case ${words[at]} in
        -o) at=$((at + 1)) ;;
        -c | "$PWD/$unit") ;;
        *) arguments+=("${words[at]}") ;;
        esac
    done
    if (cd "$folder" && "${arguments[@]}" -fsyntax-only "$source") >"$log" 2>&1; then
        touch "$log.passed"
    fi
}
export -f compile_alone

jobs=${VANTREL_JOBS:-$(nproc)}
jobs_status=0
for number in "${!files[@]}"; do
    printf '%s\0%s\0' "$number" "${files[number]}"
done | xargs -0 -n 2 -P "$jobs" bash -c 'compile_alone "$@"' _ "$results" "$table" "$hosts" ||
    jobs_status=$?

# A file without the marker failed, also when its job never ran.
failed=0
for number in "${!files[@]}"; do
    log=$results/$number.log
    [[ ! -e $log.passed ]] || continue
    failed=$((failed + 1))
    echo "=== ${files[number]} does not compile alone:"
    if [[ -s $log ]]; then
        cat "$log"
    else
        echo "its compile did not finish, or never ran (the compile jobs ended with status $jobs_status)"
    fi
done
echo "$((${#files[@]} - failed)) of ${#files[@]} units and headers compile alone ($compiler)"
((failed == 0))
