#!/usr/bin/env bash
# Prints the units (.cpp files, one per line, from the repository root) whose
# compiling alone the recent commits may have changed: those of the last H
# hours (default 3) before the newest commit's time.
#
# - every unit those commits added or changed that is still there;
# - every unit that includes, directly or through other headers, a header
#   from which those commits took away an #include or a forward declaration
#   (a unit may have used what came that way without including it).
#
# What else a header change does (a name added, a declaration changed) shows
# in every build alike: a batched build hides only what a unit takes from an
# include it does not make itself. Three hours are the longest a working
# session lasts, so by default every commit of a session that ends with the
# newest commit is in. Without a commit older than that in the history (a
# shallow clone), every unit is printed.
#
#   tools/changed-units.sh [H]
set -euo pipefail
cd "$(dirname "$0")/.."

hours=${1:-3}
if ! [[ $hours =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: tools/changed-units.sh [hours]" >&2
    exit 2
fi

newest=$(git log -1 --format=%ct HEAD)
base=$(git rev-list -1 --before="@$((newest - hours * 3600))" HEAD)
if [[ -z $base ]]; then
    git ls-files '*.cpp'
    exit 0
fi

changed_units() {
    git diff --name-only --diff-filter=AMR "$base" HEAD -- '*.cpp'
}

# Headers with a removed line that is an #include or a forward declaration
# ("class Name;", "struct Name;", also inside a namespace line).
thinned_headers() {
    git diff -U0 --diff-filter=MR "$base" HEAD -- '*.h' | awk '
        /^\+\+\+ b\// { header = substr($0, 7) }
        /^-[^-]/ && (/^-[ \t]*#[ \t]*include/ || /(class|struct)[ \t]+[A-Za-z_][A-Za-z_0-9]*[ \t]*;/) {
            if (!(header in printed)) { print header; printed[header] = 1 }
        }'
}

# The units that reach the given headers through includes. An include names
# a file beside the including one, from the repository root or from Common/
# (both on the include path), tried in that order.
units_including() {
    local known includes
    known=$(mktemp)
    includes=$(mktemp)
    git ls-files '*.cpp' '*.h' >"$known"
    git grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' -- '*.cpp' '*.h' |
        sed -E 's/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]*)".*/\1\t\2/' >"$includes"
    awk -F'\t' -v seeds="$(tr '\n' ' ' <<<"$1")" '
        function folder(path) { return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/)) : "" }
        function resolve(from, name) {
            if ((folder(from) name) in known) return folder(from) name
            if (name in known) return name
            if (("Common/" name) in known) return "Common/" name
            return ""
        }
        FNR == NR { known[$0] = 1; next }
        {
            target = resolve($1, $2)
            if (target != "") includers[target] = includers[target] " " $1
        }
        END {
            n = split(seeds, queue, " "); head = 1
            for (i = 1; i <= n; i++) reached[queue[i]] = 1
            while (head <= n) {
                m = split(includers[queue[head++]], found, " ")
                for (j = 1; j <= m; j++)
                    if (!(found[j] in reached)) { reached[found[j]] = 1; queue[++n] = found[j] }
            }
            for (file in reached) if (file ~ /\.cpp$/) print file
        }' "$known" "$includes"
    rm -f "$known" "$includes"
}

{
    changed_units
    headers=$(thinned_headers)
    if [[ -n $headers ]]; then
        units_including "$headers"
    fi
} | sort -u | while read -r unit; do
    [[ -f $unit ]] && echo "$unit"
done
