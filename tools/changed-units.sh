#!/usr/bin/env bash
# Prints the units and headers (one per line, from the repository root) whose
# compiling alone the newest changes may have broken, at most LIMIT of them,
# the newest change's first. What it covered and what it left goes to the
# standard error.
#
#   tools/changed-units.sh UNIT_TABLE LIMIT
#
# UNIT_TABLE is tools/compile-alone.sh's table of the build's units. The
# changes are the uncommitted one (the working tree against HEAD, and the new
# files not added to git yet but for those it ignores), then each commit of
# the first-parent line from HEAD back, against its first parent:
# a branch merged in counts with its merge, however long before its own
# commits were made. Of each change it takes:
# - the headers it added or changed, to be compiled alone: a header that
#   starts to use a name without its include breaks every unit that includes
#   it first, and compiling the header itself names it;
# - the units it added or changed;
# - the units and headers that reach a header from which it took an #include
#   or a forward declaration, unless they still reach what was taken through
#   another include (tools/include-graph.sh): they may have used a name that
#   came only that way.
# What else a header change does (a name removed, a declaration changed)
# shows in every build alike: a batched build hides only what a file takes
# from an include it does not make itself.
#
# No clock bounds the changes taken, only LIMIT: a commit made hours or days
# before the next counts as any other. Where the history cannot tell what
# changed (no git checkout, the oldest commit of a shallow clone), the rest
# of the limit goes to an even share of all units and headers, another share
# whenever the sources' date changes.
#
# A step that fails (git, the include graph, the list of sources) ends it
# with status 1 and a line that says which step and why: a pick made without
# that step's answer would leave out what the step was to find.
set -euo pipefail
# A failing command inside $(...) fails the substitution, as it would outside.
shopt -s inherit_errexit
cd -P "$(dirname "$0")/.."

usage() {
    echo "usage: tools/changed-units.sh UNIT_TABLE LIMIT" >&2
    exit 2
}
if ! (($# == 2)) || ! [[ -f $1 && $2 =~ ^[1-9][0-9]*$ ]]; then
    usage
fi
table=$1
limit=$2

# Ends the pick: a step failed, so what it was to find is unknown.
fail() {
    echo "changed-units.sh: $*" >&2
    exit 1
}
[[ -s $table ]] || fail "the table of units $table is empty: no unit to check"

chosen=()
declare -A is_chosen=()
declare -A is_unit=()
while IFS=$'\t' read -r unit _; do
    is_unit[${unit#"$PWD/"}]=1
done <"$table"
left_out=0

note() {
    echo "$*" >&2
}

full() {
    ((${#chosen[@]} >= limit))
}

# Adds each file not chosen yet that can be compiled alone (a unit of the
# build, or a header still there) while the limit allows; `left_out` counts
# those the limit kept out.
choose() {
    local file
    left_out=0
    for file in "$@"; do
        [[ -v is_chosen[$file] ]] && continue
        [[ -v is_unit[$file] || ($file == *.h && -f $file) ]] || continue
        if full; then
            left_out=$((left_out + 1))
        else
            chosen+=("$file")
            is_chosen[$file]=1
        fi
    done
}

# The files a change (git diff's arguments: from, and to unless it is the
# working tree) added or changed, its headers first: they cost least. A file
# not added to git yet is as much a part of the working tree's change as one
# added; git diff alone would not name it.
changed_files() {
    local kind
    for kind in '*.h' '*.cpp'; do
        git diff --name-only --no-renames --diff-filter=AM "$@" -- "$kind" || return
        if (($# == 1)); then
            untracked_files "$kind" || return
        fi
    done
}

# The files not added to git yet, but for those git ignores (the build's).
untracked_files() {
    git ls-files --others --exclude-standard -- "$@"
}

# One line per header the change thinned: the header, then each #include it
# removed (as spelled) and each forward declaration ("class Name"), by tabs.
thinned_headers() {
    git diff -U0 --no-renames --diff-filter=M "$@" -- '*.h' | awk '
        function flush() { if (lost != "") print header lost; lost = "" }
        /^\+\+\+ b\// { flush(); header = substr($0, 7); next }
        /^-[ \t]*#[ \t]*include[ \t]*[<"]/ {
            match($0, /[<"][^>"]*[>"]/)
            lost = lost "\t" substr($0, RSTART, RLENGTH)
            next
        }
        /^-/ && !/friend/ {
            text = $0
            while (match(text, /(class|struct)[ \t]+[A-Za-z_][A-Za-z_0-9]*[ \t]*;/)) {
                name = substr(text, RSTART, RLENGTH)
                sub(/^(class|struct)[ \t]+/, "", name)
                sub(/[ \t]*;$/, "", name)
                lost = lost "\tclass " name
                text = substr(text, RSTART + RLENGTH)
            }
        }
        END { flush() }'
}

# Takes a change (git diff's arguments, as changed_files). Each answer is
# read whole before it is used, so that a failing git or include graph ends
# the pick instead of leaving out what it would have named. The change is
# named only for such a failure: describing every commit walked would cost
# a git call each.
take_change() {
    local files=() at_risk=() answer questions status
    answer=$(changed_files "$@") || {
        status=$?
        fail "git cannot say which files $(change_name "$@") changed (exit $status)"
    }
    [[ -z $answer ]] || mapfile -t files <<<"$answer"
    questions=$(thinned_headers "$@") || {
        status=$?
        fail "git cannot say which headers $(change_name "$@") thinned (exit $status)"
    }
    if [[ -n $questions ]]; then
        answer=$(tools/include-graph.sh at-risk "$table" <<<"$questions") || {
            status=$?
            fail "the include graph's at-risk query failed (exit $status) for the headers that" \
                "$(change_name "$@") thinned: cannot tell which units may have used what they lost"
        }
        [[ -z $answer ]] || mapfile -t at_risk <<<"$answer"
    fi
    choose "${files[@]}" "${at_risk[@]}"
}

# A change as the lines name it: the uncommitted one, or a commit (its
# hash where git cannot describe it).
change_name() {
    if (($# == 1)); then
        echo "the uncommitted change"
    else
        echo "commit $(describe "$2" 2>/dev/null || echo "$2")"
    fi
}

describe() {
    git log -1 --format='%h of %cd' --date=format:'%Y-%m-%d %H:%M' "$1"
}

is_shallow_end() {
    local shallow
    shallow=$(git rev-parse --git-path shallow)
    [[ -f $shallow ]] && grep -qx "$1" "$shallow"
}

# Walks the first-parent line from HEAD back until the limit is reached or
# the history ends, then says what it covered and what it left.
# `history_end` says why it stopped: limit, first (the first commit) or
# shallow (the history ends before the limit and before the first commit, a
# shallow clone, and the caller fills the rest). It runs as a plain command,
# never as a condition, so that a failing step still ends the pick.
take_history() {
    local commit parents parent taken=0 last="" empty_tree
    history_end=""
    empty_tree=$(git hash-object -t tree /dev/null)
    commit=$(git rev-parse --verify HEAD) || fail "git cannot read the newest commit (HEAD)"
    take_change HEAD
    while [[ -z $history_end ]]; do
        if full; then
            history_end=limit
            continue
        fi
        parents=$(git rev-list --parents -n 1 "$commit") || fail "git cannot read commit $commit"
        read -r _ parent _ <<<"$parents"
        if [[ -z $parent ]] && is_shallow_end "$commit"; then
            history_end=shallow
            continue
        fi
        take_change "${parent:-$empty_tree}" "$commit"
        taken=$((taken + 1))
        last=$commit
        if [[ -n $parent ]]; then
            commit=$parent
        else
            history_end=first
        fi
    done
    note_taken "$taken" "$last"
    if [[ $history_end == limit ]] || ((left_out > 0)); then
        note_left "$last"
    fi
    if [[ $history_end == shallow ]]; then
        note "cannot tell what $(describe "$commit") and the commits before it changed:" \
            "the history ends there (a shallow clone)"
    fi
}

units_and_headers() {
    if (($1 == 1)); then
        echo "1 unit or header"
    else
        echo "$1 units and headers"
    fi
}

note_taken() {
    local taken=$1 last=$2 changes=()
    if ! git diff --quiet HEAD -- '*.cpp' '*.h' || [[ -n $(untracked_files '*.cpp' '*.h') ]]; then
        changes+=("the uncommitted changes")
    fi
    if ((taken == 1)); then
        changes+=("the newest commit, $(describe "$last")")
    elif ((taken > 1)); then
        changes+=("the $taken newest commits (first parent, back to $(describe "$last"))")
    fi
    if ((${#changes[@]} > 0)); then
        note "changes taken: ${changes[0]}${changes[1]:+ and ${changes[1]}}: $(units_and_headers ${#chosen[@]})"
    fi
}

# What the limit left: the rest of the last change taken (the uncommitted
# one when `last` is empty, else that commit), and the commits before it.
note_left() {
    local last=$1 change older what=""
    if [[ -n $last ]]; then
        change=$(describe "$last")
        older=$(git rev-list --first-parent --count "$last")
        older=$((older - 1))
    else
        change="the uncommitted changes"
        older=$(git rev-list --first-parent --count HEAD)
    fi
    if ((left_out > 0)); then
        what="$(units_and_headers "$left_out") more that $change may have broken"
    fi
    if ((older == 1)); then
        what="${what:+$what, and }what the commit before $change changed"
    elif ((older > 1)); then
        what="${what:+$what, and }what the $older commits before $change changed"
    fi
    note "not checked, past the limit of $limit: $what (tools/compile-alone.sh checks every unit)"
}

# The sources' date, in seconds: the newest commit's, else the newest file's.
sources_date() {
    if [[ -n $own_checkout ]]; then
        git log -1 --format=%ct HEAD
    else
        tools/source-files.sh | xargs -d '\n' stat -c %Y | sort -n | tail -1
    fi
}

# Fills the rest of the limit with units and headers not chosen yet, spread
# evenly over them in the order of their paths, so over the folders, from an
# offset that the sources' date sets: another date checks another share.
take_even_share() {
    local candidates=() room count offset index share=() sources file date
    local -A is_candidate=()
    sources=$(tools/source-files.sh) ||
        fail "tools/source-files.sh failed (exit $?): no list of the sources to share"
    for file in "${!is_unit[@]}"; do
        is_candidate[$file]=1
    done
    while IFS= read -r file; do
        if [[ $file == *.h ]]; then
            is_candidate[$file]=1
        fi
    done <<<"$sources"
    for file in "${!is_chosen[@]}"; do
        unset "is_candidate[$file]"
    done
    count=${#is_candidate[@]}
    room=$((limit - ${#chosen[@]}))
    ((count > 0)) || return 0
    mapfile -t candidates < <(printf '%s\n' "${!is_candidate[@]}" | LC_ALL=C sort)
    ((room <= count)) || room=$count
    date=$(sources_date) || fail "cannot tell the sources' date (exit $?), which picks the share"
    offset=$((date % (count / room)))
    for ((index = 0; index < room; index++)); do
        share+=("${candidates[offset + index * count / room]}")
    done
    choose "${share[@]}"
    note "instead an even share: ${#share[@]} of the $count units and headers not taken yet" \
        "(spread over them by path from number $((offset + 1)); another share when the sources'" \
        "date changes; tools/compile-alone.sh checks every unit)"
}

# A source archive unpacked inside another checkout is no checkout of its own.
own_checkout=""
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
    own_checkout=1
fi
if [[ -z $own_checkout ]]; then
    note "cannot tell what changed: no git history here (a source archive)"
    take_even_share
else
    take_history
    if [[ $history_end == shallow ]]; then
        take_even_share
    fi
fi
if ((${#chosen[@]} > 0)); then
    printf '%s\n' "${chosen[@]}"
fi
