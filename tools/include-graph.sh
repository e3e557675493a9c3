#!/usr/bin/env bash
# Asks the include graph of the sources (tools/include-graph.awk, which says
# how names resolve) about headers, one question per line of the standard
# input:
#
#   tools/include-graph.sh at-risk UNIT_TABLE < "header<TAB>lost<TAB>..."
#       the units and headers that may have used a name the header no longer
#       brings (lost: "x.h", <x> or "class Name", as the removed line spelled
#       it), nearest first, then by path;
#   tools/include-graph.sh host UNIT_TABLE < header
#       "header<TAB>unit": the unit whose flags compile the header alone.
#
# UNIT_TABLE is tools/compile-alone.sh's table of the build's units (absolute
# path, folder to compile in, command); each unit's include folders come from
# the -I and -isystem of its command, split into words as a shell would
# (tools/command-words.awk: a quoted folder with a space stays whole), so a
# unit of tools/assets resolves names in its own folder first, as the
# compiler does.
set -euo pipefail
cd -P "$(dirname "$0")/.."

usage() {
    echo "usage: tools/include-graph.sh at-risk|host UNIT_TABLE < questions" >&2
    exit 2
}
if ! (($# == 2)) || ! [[ ($1 == at-risk || $1 == host) && -f $2 ]]; then
    usage
fi
mode=$1
table=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "file<TAB>name as spelled" for every #include line.
include_lines() {
    xargs -d '\n' grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' <"$work/sources" |
        sed -E 's/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"]).*/\1\t\2/'
}

# "file<TAB>Name" for every class or struct a file declares or defines; a
# friend declaration makes no name visible, so it does not count.
declarations() {
    xargs -d '\n' grep -H -E '(class|struct)[[:space:]]+[A-Za-z_]' <"$work/sources" |
        awk '{
            file = substr($0, 1, index($0, ":") - 1)
            text = substr($0, index($0, ":") + 1)
            if (text ~ /friend/) next
            while (match(text, /(class|struct)[ \t]+[A-Za-z_][A-Za-z_0-9]*/)) {
                word = substr(text, RSTART, RLENGTH)
                sub(/^(class|struct)[ \t]+/, "", word)
                print file "\t" word
                text = substr(text, RSTART + RLENGTH)
            }
        }'
}

tools/source-files.sh >"$work/sources"
include_lines >"$work/includes"
declarations >"$work/declarations"
cat >"$work/questions"
# The root goes through the environment: awk's -v would read a backslash in
# the checkout's path as an escape.
include_graph_root=$PWD awk -v mode="$mode" -f tools/command-words.awk -f tools/include-graph.awk \
    "$table" "$work/sources" "$work/includes" "$work/declarations" "$work/questions" |
    if [[ $mode == at-risk ]]; then
        LC_ALL=C sort -t$'\t' -k1,1n -k2,2 | cut -f2
    else
        cat
    fi
