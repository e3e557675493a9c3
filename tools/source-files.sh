#!/usr/bin/env bash
# Prints every .cpp and .h file of the sources, one per line, from the
# repository root, sorted: in a git checkout the files git tracks or would
# track (a new file not added yet counts), elsewhere (a source archive) every
# such file outside the build folders, hidden folders and the npm packages
# the asset set-up installs. A file deleted but not yet committed is not
# printed.
set -euo pipefail
cd -P "$(dirname "$0")/.."

# A source archive unpacked inside another checkout is no checkout of its own.
if [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
    git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h'
else
    find . \( -path ./build -o -path ./tools/assets/npm -o -name '.?*' \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||'
fi | LC_ALL=C sort -u | while read -r file; do
    if [[ -f $file ]]; then
        echo "$file"
    fi
done
