#!/usr/bin/env bash
# Tests of what the check of units alone picks (tools/changed-units.sh with
# tools/include-graph.sh): each case makes a small repository of its own with
# copies of the scripts, a few units and headers and a table of units like
# tools/compile-alone.sh's, commits at given times, and compares the files
# picked and the lines said about them. The words that
# tools/command-words.awk finds in a command line are checked too, and what
# tools/compile-alone.sh runs for each file, given a compile database of the
# test's own whose commands run a stand-in compiler: nothing is compiled.
#
#   tools/tests/changed-units-tests.sh
#
# Ends with "N passed, N failed"; exits 1 when a case failed.
set -euo pipefail
tools=$(cd -P "$(dirname "$0")/.." && pwd)

# shellcheck source=verdicts.sh
source "$tools/tests/verdicts.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A repository at $work/$1 with the scripts, its own git identity, and these
# sources (a unit's includes as its lines):
#   Lib/Text.h       <string>, and Thing used in an inline function
#   Lib/Parse.h      "Text.h", <sstream>
#   Lib/Parse.cpp    "Parse.h"
#   Lib/Other.cpp    "Lib/Parse.h", <sstream>   (reaches <sstream> itself)
#   App/Main.cpp     "Lib/Parse.h"
#   App/Shape.h      class Box; (a forward declaration)
#   App/Box.h        class Box { };
#   App/Draw.cpp     "Shape.h"
#   App/Fit.cpp      "Shape.h", "Box.h"
#   Gen/Gadget.h     <vector>
#   Gen/tests/GadgetTests.cpp "Gadget.h" (found through -I Gen only)
# Units of Gen search Gen first, as tools/assets' units do.
make_repository() {
    local root=$work/$1
    mkdir -p "$root/tools" "$root/Lib" "$root/App" "$root/Gen/tests"
    cp "$tools/changed-units.sh" "$tools/include-graph.sh" "$tools/include-graph.awk" \
        "$tools/command-words.awk" "$tools/source-files.sh" "$tools/compile-alone.sh" "$root/tools/"
    printf '#pragma once\n#include <string>\n' >"$root/Lib/Text.h"
    printf '#pragma once\n#include "Text.h"\n#include <sstream>\n' >"$root/Lib/Parse.h"
    printf '#include "Parse.h"\n' >"$root/Lib/Parse.cpp"
    printf '#include "Lib/Parse.h"\n#include <sstream>\n' >"$root/Lib/Other.cpp"
    printf '#include "Lib/Parse.h"\n' >"$root/App/Main.cpp"
    printf '#pragma once\nclass Box;\nint area(const Box&);\n' >"$root/App/Shape.h"
    printf '#pragma once\nclass Box\n{\n};\n' >"$root/App/Box.h"
    printf '#include "Shape.h"\n' >"$root/App/Draw.cpp"
    printf '#include "Shape.h"\n#include "Box.h"\n' >"$root/App/Fit.cpp"
    printf '#pragma once\n#include <vector>\n' >"$root/Gen/Gadget.h"
    printf '#include "Gadget.h"\n' >"$root/Gen/tests/GadgetTests.cpp"
    write_units "$1" "-I$(as_written "$root/Gen")"
    (
        cd "$root"
        git init -q
        git config user.name tests
        git config user.email tests@localhost
        echo '/build/' >.gitignore
        commit_at "2026-01-01T08:00:00Z" "sources"
    )
}

# A path as CMake writes it into a command: quoted when it holds a space.
as_written() {
    if [[ $1 == *' '* ]]; then
        printf '"%s"' "$1"
    else
        printf '%s' "$1"
    fi
}

# write_units <repository> <flag of Gen's folder>: the table of units at
# $work/<repository>.units, as tools/compile-alone.sh makes it.
write_units() {
    local root=$work/$1 gen_folder=$2 unit folders
    for unit in Lib/Parse.cpp Lib/Other.cpp App/Main.cpp App/Draw.cpp App/Fit.cpp Gen/tests/GadgetTests.cpp; do
        folders="-I$(as_written "$root")"
        [[ $unit == Gen/* ]] && folders="$gen_folder $folders"
        printf '%s\t%s\tc++ %s -c %s\n' "$root/$unit" "$root" "$folders" "$(as_written "$root/$unit")"
    done >"$work/$1.units"
}

# Commits everything in the current folder at the given time.
commit_at() {
    git add -A
    GIT_AUTHOR_DATE=$1 GIT_COMMITTER_DATE=$1 git commit -q -m "$2"
}

# Runs the pick in repository $1 with limit $2; leaves the files picked in
# $work/picked and the lines said in $work/said.
pick() {
    "$work/$1/tools/changed-units.sh" "$work/$1.units" "$2" >"$work/picked" 2>"$work/said"
}

# A failed case shows what was picked and said.
show_failure() {
    echo "picked:"
    cat "$work/picked"
    echo "said:"
    cat "$work/said"
}

# expect_files <case> <file...>: the files picked, in this order.
expect_files() {
    local name=$1
    shift
    verdict "$name" "not the files $*" cmp -s <(printf '%s\n' "$@") "$work/picked"
}

# expect_said <case> <text>: a line said contains the text.
expect_said() {
    verdict "$1" "no line says \"$2\"" grep -qF -- "$2" "$work/said"
}

# expect_count <case> <count>: so many files picked, each once.
expect_count() {
    verdict "$1" "not $2 files picked, each once" \
        test "$(sort -u "$work/picked" | wc -l)" -eq "$2" -a "$(wc -l <"$work/picked")" -eq "$2"
}

# A header that starts to use a name without its include is compiled alone
# itself, even when no unit changed with it.
header_that_starts_using_a_name() {
    make_repository header
    cd "$work/header"
    printf 'inline int count(const std::string& text) { std::istringstream in(text); return 0; }\n' >>Lib/Text.h
    commit_at "2026-01-01T20:00:00Z" "Text.h reads a count"
    pick header 1
    expect_files "a changed header" Lib/Text.h
    expect_said "a changed header" "changes taken: the newest commit, "
    expect_said "a changed header" "not checked, past the limit of 1: what the commit before"
}

# A unit that lost an include stays picked however long before the next
# commit it was made, on the first-parent line or merged in from a branch
# days later.
old_commits_and_merged_branches() {
    make_repository later
    cd "$work/later"
    echo '#include <string>' >>App/Main.cpp
    commit_at "2026-01-02T08:00:00Z" "Main"
    echo 'notes' >notes.txt
    commit_at "2026-01-05T08:00:00Z" "notes, three days later"
    pick later 1
    expect_files "a commit days before the next" App/Main.cpp
    expect_said "a commit days before the next" "changes taken: the 2 newest commits (first parent, back to"

    make_repository merged
    cd "$work/merged"
    git checkout -q -b side
    echo '#include <string>' >>App/Draw.cpp
    commit_at "2026-01-02T08:00:00Z" "Draw, on a branch"
    git checkout -q -
    echo 'notes' >notes.txt
    commit_at "2026-01-02T09:00:00Z" "notes"
    GIT_AUTHOR_DATE="2026-01-02T13:00:00Z" GIT_COMMITTER_DATE="2026-01-02T13:00:00Z" \
        git merge -q --no-ff -m "Merge branch 'side'" side
    pick merged 1
    expect_files "a branch merged four hours after its commit" App/Draw.cpp
    expect_said "a branch merged four hours after its commit" "the newest commit, "
}

# A thinned header: what reaches it and no longer reaches what it lost is
# picked, found through each unit's own include folders; what still reaches
# it another way is not.
thinned_headers() {
    make_repository thinned
    cd "$work/thinned"
    sed -i '/<sstream>/d' Lib/Parse.h
    sed -i '/<vector>/d' Gen/Gadget.h
    sed -i '/^class Box;$/d' App/Shape.h
    printf '#pragma once\n' >Lib/Text.h
    commit_at "2026-01-02T08:00:00Z" "thinner headers"
    # The changed headers, then by distance and path: App/Fit.cpp reaches
    # Box.h, Lib/Other.cpp reaches <sstream> but not <string>.
    pick thinned 9
    expect_files "thinned headers" App/Shape.h Gen/Gadget.h Lib/Parse.h Lib/Text.h \
        App/Draw.cpp App/Main.cpp Gen/tests/GadgetTests.cpp Lib/Parse.cpp Lib/Other.cpp
    expect_said "thinned headers" "not checked, past the limit of 9: what the commit before"

    # The first commit's first header comes next: Lib/Other.cpp is not at risk.
    git reset -q --hard HEAD~1
    sed -i '/<sstream>/d' Lib/Parse.h
    commit_at "2026-01-02T08:00:00Z" "Parse.h without <sstream>"
    pick thinned 4
    expect_files "a header that lost what a unit includes itself" Lib/Parse.h App/Main.cpp Lib/Parse.cpp App/Box.h
}

# The limit holds and the lines say what it left; uncommitted changes come
# first.
limit_and_uncommitted_changes() {
    make_repository limit
    cd "$work/limit"
    printf '#pragma once\n' >Lib/Text.h
    commit_at "2026-01-02T08:00:00Z" "Text.h without <string>"
    echo '// draft' >>App/Fit.cpp
    pick limit 2
    expect_files "the limit" App/Fit.cpp Lib/Text.h
    expect_said "the limit" "changes taken: the uncommitted changes and the newest commit, "
    expect_said "the limit" "not checked, past the limit of 2: 4 units and headers more that"
    expect_said "the limit" "and what the commit before"
}

# Where the history cannot tell, it says so and picks an even share within
# the limit, never nothing.
no_history() {
    make_repository archive
    rm -rf "$work/archive/.git"
    pick archive 3
    expect_said "a source archive" "cannot tell what changed: no git history here (a source archive)"
    expect_said "a source archive" "instead an even share: 3 of the 11 units and headers not taken yet"
    expect_count "a source archive" 3

    make_repository deep
    cd "$work/deep"
    echo '#include <string>' >>App/Main.cpp
    commit_at "2026-01-02T08:00:00Z" "Main"
    git clone -q --depth 1 "file://$work/deep" "$work/shallow"
    cp "$work/deep.units" "$work/shallow.units"
    sed -i "s|$work/deep|$work/shallow|g" "$work/shallow.units"
    pick shallow 4
    expect_said "a shallow clone" "cannot tell what "
    expect_said "a shallow clone" "the history ends there (a shallow clone)"
    expect_said "a shallow clone" "instead an even share: 4 of the 11 units and headers not taken yet"
    expect_count "a shallow clone" 4
}

# A new file not added to git yet is part of the uncommitted change; one git
# ignores is not, though its name comes first.
new_files_not_added() {
    make_repository untracked
    cd "$work/untracked"
    printf '#pragma once\n#include <string>\n' >Lib/Fresh.h
    printf '#include "Fresh.h"\n' >Lib/Fresh.cpp
    printf '#pragma once\n' >Lib/Draft.h
    echo '/Lib/Draft.h' >>.gitignore
    printf '%s\t%s\tc++ -I%s -c %s\n' "$PWD/Lib/Fresh.cpp" "$PWD" "$PWD" "$PWD/Lib/Fresh.cpp" >>"$work/untracked.units"
    pick untracked 2
    expect_files "new files not added" Lib/Fresh.h Lib/Fresh.cpp
    expect_said "new files not added" "changes taken: the uncommitted changes: 2 units and headers"
}

# In a checkout whose path holds a space, the table's commands quote the
# include folders: each unit still searches its own folders, however the
# flag is spelled, and so does a folder of the sources with a space in it.
paths_with_spaces() {
    make_repository "spaced repo"
    local root=$work/spaced\ repo spelling
    cd "$root"
    mkdir -p "Lib Extra/tests"
    printf '#pragma once\n#include <vector>\n' >"Lib Extra/Wide.h"
    printf '#include "Wide.h"\n' >"Lib Extra/tests/WideTests.cpp"
    commit_at "2026-01-02T08:00:00Z" "Wide.h"
    sed -i '/<vector>/d' Gen/Gadget.h
    commit_at "2026-01-03T08:00:00Z" "Gadget.h without <vector>"
    for spelling in "-I\"$root/Gen\"" "-I \"$root/Gen\"" "-isystem '$root/Gen'" "-I${root// /\\ }/Gen"; do
        write_units "spaced repo" "$spelling"
        pick "spaced repo" 2
        expect_files "Gen's folder as $spelling" Gen/Gadget.h Gen/tests/GadgetTests.cpp
    done

    printf '%s\t%s\tc++ -I"%s" -I"%s" -c "%s"\n' "$root/Lib Extra/tests/WideTests.cpp" "$root" \
        "$root/Lib Extra" "$root" "$root/Lib Extra/tests/WideTests.cpp" >>"$work/spaced repo.units"
    sed -i '/<vector>/d' "Lib Extra/Wide.h"
    commit_at "2026-01-04T08:00:00Z" "Wide.h without <vector>"
    pick "spaced repo" 2
    expect_files "a folder with a space" "Lib Extra/Wide.h" "Lib Extra/tests/WideTests.cpp"
}

# The words of a command line, as a shell splits them (bash gives the same),
# one case a line, "command -> [word][word]...": CMake's quoted paths and
# escaped string definitions, escapes inside and outside double quotes,
# single quotes that keep everything, quotes that only group, an empty word,
# blanks of any kind and number (the last line has tabs among its blanks).
command_words() {
    local row line expected words got
    while IFS= read -r row; do
        line=${row%%' -> '*}
        expected=${row#*' -> '}
        mapfile -t words < <(awk -v print_words=1 -f "$tools/command-words.awk" <<<"$line")
        got=$(printf '[%s]' "${words[@]}")
        echo "$got" >"$work/picked"
        : >"$work/said"
        verdict "the words of $line" "not $expected" test "$got" == "$expected"
    done <<'EOF'
c++ -I"/a b/Common" -DX=\"t\" -c '/a b/x y.cpp' -> [c++][-I/a b/Common][-DX="t"][-c][/a b/x y.cpp]
-DR="\"/a b\"" a\ b x"y"'z' "" -> [-DR="/a b"][a b][xyz][]
"a\b\$c\`d\\e" 'k\"l' -> [a\b$c`d\e][k\"l]
	 lead  	 trail	 -> [lead][trail]
EOF
}

# A word as CMake writes it into a command: in double quotes, with \, ", $
# and ` escaped, when it holds more than letters, digits and _ . / = + -.
shell_word() {
    local word=$1
    if [[ $word =~ ^[A-Za-z0-9_./=+-]+$ ]]; then
        printf '%s' "$word"
        return
    fi
    word=${word//\\/\\\\}
    word=${word//\"/\\\"}
    word=${word//\$/\\\$}
    word=${word//\`/\\\`}
    printf '"%s"' "$word"
}

# Text as a JSON string holds it.
json_text() {
    local text=${1//\\/\\\\}
    printf '%s' "${text//\"/\\\"}"
}

# write_database <repository>: a compile database at $work/<repository>.json
# for the units of make_repository and one that the build generates, as
# CMake writes it, each command run by the repository's stand-in compiler
# (`stand-in c++`), which appends a line to compiled.txt for each call: the
# folder it runs in, then each argument in brackets, the one-line unit of a
# header (a file outside the repository) as the line it holds. Where a file
# kill-job lies beside it, it kills the job that runs it instead, as the
# system kills a process when memory runs out.
write_database() {
    local root=$work/$1 unit command separator=""
    cat >"$root/stand-in c++" <<'STAND_IN'
#!/usr/bin/env bash
root=$(cd "$(dirname "$0")" && pwd)
if [[ -e $root/kill-job ]]; then
    process=$PPID
    while [[ $(tr '\0' ' ' <"/proc/$process/cmdline" 2>/dev/null) == "bash -c compile_alone"* ]]; do
        read -r _ _ _ parent _ <"/proc/$process/stat"
        kill -KILL "$process"
        process=$parent
    done
    exit 1
fi
last=${!#}
record="in $PWD: "
for word in "${@:1:$#-1}"; do
    record+="[$word]"
done
if [[ $last == "$root"/* ]]; then
    record+="[$last]"
else
    record+="[one-line unit: $(<"$last")]"
fi
printf '%s\n' "$record" >>"$root/compiled.txt"
STAND_IN
    chmod +x "$root/stand-in c++"
    mkdir -p "$root/build/alone"
    {
        echo "["
        for unit in Lib/Parse.cpp Lib/Other.cpp App/Main.cpp App/Draw.cpp App/Fit.cpp \
            Gen/tests/GadgetTests.cpp build/alone/Generated.cpp; do
            command="$(shell_word "$root/stand-in c++") -DROOT=$(shell_word "\"$root\"")"
            [[ $unit == Gen/* ]] && command+=" -I$(shell_word "$root/Gen")"
            command+=" -I$(shell_word "$root") -o CMakeFiles/units.dir/$unit.o -c $(shell_word "$root/$unit")"
            printf '%s{\n  "directory": "%s",\n  "command": "%s",\n  "file": "%s",\n  "output": "%s"\n}' \
                "$separator" "$(json_text "$root/build/alone")" "$(json_text "$command")" \
                "$(json_text "$root/$unit")" "CMakeFiles/units.dir/$unit.o"
            separator=$',\n'
        done
        printf '\n]\n'
    } >"$work/$1.json"
}

# alone <repository> <arguments...>: runs tools/compile-alone.sh there with
# its compile database, one file at a time; leaves the calls of the stand-in
# compiler in $work/picked, what it said in $work/said and its exit status
# in `alone_status`.
alone() {
    local root=$work/$1
    shift
    rm -f "$root/compiled.txt"
    alone_status=0
    (cd "$root" && VANTREL_ALONE_DATABASE="$work/$(basename "$root").json" VANTREL_JOBS=1 \
        tools/compile-alone.sh "$@") >"$work/said" 2>&1 || alone_status=$?
    touch "$root/compiled.txt"
    mv "$root/compiled.txt" "$work/picked"
}

# The stand-in's line for a unit of make_repository compiled alone, or for a
# header through its one-line unit with the flags of the given host unit.
call_for_unit() {
    local root=$1 unit=$2 line
    line="in $root/build/alone: [-DROOT=\"$root\"]"
    [[ $unit == Gen/* ]] && line+="[-I$root/Gen]"
    printf '%s[-I%s][-fsyntax-only]' "$line" "$root"
}
call() {
    printf '%s[%s]\n' "$(call_for_unit "$1" "$2")" "$1/$2"
}
call_for_header() {
    printf '%s[one-line unit: #include "%s"]\n' "$(call_for_unit "$1" "$3")" "$1/$2"
}

# expect_calls <case> <line...>: compile-alone.sh succeeded, and the
# stand-in compiler was called so, in any order.
expect_calls() {
    local name=$1
    shift
    verdict "$name" "not a success with these calls:$(printf '\n%s' "$@")"$'\n'"but exit $alone_status" \
        calls_were "$@"
}
calls_were() {
    ((alone_status == 0)) && cmp -s <(printf '%s\n' "$@" | sort) <(sort "$work/picked")
}

# In a checkout whose path holds what a pattern, sed's s|||, a shell or
# awk's -v would read (a space, brackets, parentheses, &, an apostrophe, |
# and a backslash before a letter), each file is compiled from its unit's
# command split into words: the compiler and every -I folder whole, a
# quoted definition as the compiler would get it, without -o and its
# output, -c and the unit, and with -fsyntax-only and the file; a header
# through a one-line unit with the flags of the unit that includes it.
# Without files, every unit but those the build folder holds.
compile_alone_in_odd_folders() {
    local name="odd a b [c] (d) & e'f|g\\temp" root
    root=$work/$name
    make_repository "$name"
    write_database "$name"
    alone "$name" App/Main.cpp Gen/Gadget.h
    expect_calls "a unit and a header in $name" "$(call "$root" App/Main.cpp)" \
        "$(call_for_header "$root" Gen/Gadget.h Gen/tests/GadgetTests.cpp)"
    expect_said "a unit and a header in $name" "2 of 2 units and headers compile alone (clang)"

    alone "$name"
    expect_calls "every unit in $name" "$(call "$root" Lib/Parse.cpp)" "$(call "$root" Lib/Other.cpp)" \
        "$(call "$root" App/Main.cpp)" "$(call "$root" App/Draw.cpp)" "$(call "$root" App/Fit.cpp)" \
        "$(call "$root" Gen/tests/GadgetTests.cpp)"
}

# expect_red <case> <text...>: compile-alone.sh failed without compiling
# anything, and a line it said holds the text (its words joined by spaces).
expect_red() {
    local name=$1
    shift
    verdict "$name" "no failure before any compile with a line that says \"$*\"" red_with "$*"
}
red_with() {
    ((alone_status != 0)) && [[ ! -s $work/picked ]] && grep -qF -- "$1" "$work/said"
}
# compile-alone.sh exited 1, and said this line.
red_saying() {
    ((alone_status == 1)) && grep -qxF -- "$1" "$work/said"
}

# Where a step of the check cannot give its answer (the compile database,
# the table made from it, the include graph's two queries, git reading the
# history), the check is red and says which step failed and why, rather
# than compiling what it has and calling that a pass.
steps_that_fail() {
    local name="steps [c] & d" root
    root=$work/$name
    make_repository "$name"
    write_database "$name"
    mv "$work/$name.json" "$work/$name.json.kept"
    alone "$name" App/Main.cpp
    expect_red "no compile database" "compile-alone.sh: no compile database at $work/$name.json"

    echo '[]' >"$work/$name.json"
    alone "$name"
    expect_red "an empty compile database" "compile-alone.sh: no unit in the compile database"
    mv "$work/$name.json.kept" "$work/$name.json"

    printf '#!/bin/sh\nexit 1\n' >"$root/tools/include-graph.sh"
    alone "$name" Gen/Gadget.h
    expect_red "the host query fails" "compile-alone.sh: the include graph's host query failed (exit 1)"

    # Only the query for the units at risk fails: the changed files alone
    # would compile.
    cd "$root"
    cp "$tools/include-graph.sh" tools/real-include-graph.sh
    cat >tools/include-graph.sh <<'STAND_IN'
#!/bin/sh
[ "$1" = at-risk ] && exit 1
exec "$(dirname "$0")/real-include-graph.sh" "$@"
STAND_IN
    sed -i '/<sstream>/d' Lib/Parse.h
    commit_at "2026-01-02T08:00:00Z" "Parse.h without <sstream>"
    alone "$name" --changes 10
    expect_red "the at-risk query fails" "changed-units.sh: the include graph's at-risk query failed (exit 1)"
    expect_red "the at-risk query fails" "compile-alone.sh: tools/changed-units.sh failed (exit 1)"

    # The first commit's tree gone, as in a broken clone: git cannot say what
    # the newest commit changed.
    cp "$tools/include-graph.sh" "$root/tools/include-graph.sh"
    rm ".git/objects/$(git rev-parse 'HEAD~1^{tree}' | sed 's|^..|&/|')"
    alone "$name" --changes 10
    expect_red "a commit git cannot read" "changed-units.sh: git cannot say which files commit" \
        "$(git rev-parse --short HEAD) of 2026-01-02 08:00 changed (exit 128)"

    # A file counts as compiled alone only when its compile was seen to
    # succeed, not when its job broke off before it could say so.
    touch kill-job
    alone "$name" App/Main.cpp
    verdict "a compile job killed" "not red with App/Main.cpp failed" \
        red_saying "0 of 1 units and headers compile alone (clang)"
}

command_words
compile_alone_in_odd_folders
steps_that_fail
header_that_starts_using_a_name
old_commits_and_merged_branches
thinned_headers
limit_and_uncommitted_changes
new_files_not_added
paths_with_spaces
no_history
verdicts_end
