#!/usr/bin/env bash
# Tests of how the build finds its sources (vantrel_glob, cmake/SourceGlob.cmake):
# a small CMake project of its own, under a folder whose name holds a space,
# brackets, parentheses, & and an apostrophe, globs folders whose names a
# pattern would read otherwise ([ab], * and ?), each beside a folder that such
# a pattern would match instead. Each folder must give exactly its own files;
# a file added later joins at the next build, and a build with nothing new
# configures nothing again.
#
#   tools/tests/source-glob-tests.sh
#
# Needs cmake and ninja. Ends with "N passed, N failed"; exits 1 when a case
# failed.
set -euo pipefail
glob_file=$(cd -P "$(dirname "$0")/../../cmake" && pwd)/SourceGlob.cmake

# shellcheck source=verdicts.sh
source "$(dirname "$0")/verdicts.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A failed case shows what the build found and said.
show_failure() {
    echo "found:"
    cat "$project/build/found.txt" 2>/dev/null || echo "(nothing: see $project/build.log)"
    echo "said:"
    cat "$project/build.log"
}

# The folders globbed, each with the folder that reading its name as a
# pattern would match.
folders=("x[ab]y" "q*?" "Plain")
decoys=("xay" "qzz" "")

project="$work/p [1] (2) & 3'4/project"
mkdir -p "$project"
for index in "${!folders[@]}"; do
    for folder in "${folders[index]}" "${decoys[index]}"; do
        [[ -n $folder ]] || continue
        mkdir -p "$project/$folder/tests"
        touch "$project/$folder/one.cpp" "$project/$folder/two.h" "$project/$folder/tests/three.cpp" \
            "$project/$folder/notes.txt" "$project/$folder/tests/helper.h"
    done
done
# Each line of found.txt: the folder, a tab, a file found, from the folder.
cat >"$project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(SourceGlobTests NONE)
include(${GLOB_FILE})
set(text "")
foreach(folder IN LISTS FOLDERS)
    vantrel_glob(found ${CMAKE_SOURCE_DIR}/${folder} *.cpp *.h tests/*.cpp)
    foreach(file IN LISTS found)
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/${folder} ${file})
        string(APPEND text "${folder}\t${relative}\n")
    endforeach()
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/found.txt "${text}")
CMAKE

# run_cmake <arguments...>: its output in build.log, its exit status in
# `status`.
build_log=$project/build.log
run_cmake() {
    status=0
    cmake "$@" >"$build_log" 2>&1 || status=$?
}

# found <folder<TAB>file line...>: cmake succeeded and found.txt holds
# exactly these lines, in any order.
found() {
    ((status == 0)) && cmp -s <(printf '%s\n' "$@" | sort) <(sort "$project/build/found.txt")
}

# The lines found.txt should hold for these folders.
expected_lines() {
    local folder
    for folder in "$@"; do
        printf '%s\t%s\n' "$folder" one.cpp "$folder" two.h "$folder" tests/three.cpp
    done
}

# cmake succeeded and said no word of a new configure.
not_configured_again() {
    ((status == 0)) && ! grep -q 'Re-running CMake' "$build_log"
}

mapfile -t lines < <(expected_lines "${folders[@]}")
run_cmake -S "$project" -B "$project/build" -G Ninja -DGLOB_FILE="$glob_file" \
    -DFOLDERS="$(IFS=';' && echo "${folders[*]}")"
verdict "each folder's own files" "not exactly the files of ${folders[*]}" found "${lines[@]}"

touch "$project/x[ab]y/four.cpp" "$project/xay/five.cpp"
run_cmake --build "$project/build"
verdict "a file added later" "four.cpp not found at the next build, or five.cpp found" \
    found "${lines[@]}" $'x[ab]y\tfour.cpp'

run_cmake --build "$project/build"
verdict "a build with nothing new" "it configured again" not_configured_again

verdicts_end
