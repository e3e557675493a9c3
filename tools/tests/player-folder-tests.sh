#!/usr/bin/env bash
# Tests of test.sh's planted player's folder (tools/player-folder.sh): what
# it plants, and that every kind of change a program could make there (a
# file rewritten, even with the same bytes, one added or removed, a probe
# made and removed again) fails the check, naming the entry; an untouched
# folder passes. Under a folder whose name holds a space, brackets and an
# apostrophe.
#
#   tools/tests/player-folder-tests.sh
#
# Ends with "N passed, N failed"; exits 1 when a case failed.
set -euo pipefail

# shellcheck source=../player-folder.sh
source "$(dirname "$0")/../player-folder.sh"
# shellcheck source=verdicts.sh
source "$(dirname "$0")/verdicts.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/data [1] it's"
listing=$work/listing
said=$work/said

# A failed case shows what the check said.
show_failure() {
    echo "said:"
    cat "$said"
}

# A folder planted anew, and its listing. The file system's clock advances
# in ticks of some milliseconds: a change within the tick of the planting
# would leave a folder's time as it was.
plant() {
    plant_player_folder "$folder"
    player_folder_listing "$folder" >"$listing"
    sleep 0.05
}

# check_says <expected lines>: the check fails and says exactly the heading and these lines.
check_says() {
    local expected
    expected=$(printf '%s\n' "the planted player's folder $folder changed (\".\" is the folder itself):" "$@")
    ! player_folder_unchanged "$folder" "$listing" 2>"$said" && [[ $(<"$said") == "$expected" ]]
}

check_passes() {
    player_folder_unchanged "$folder" "$listing" 2>"$said" && [[ ! -s $said ]]
}

plant
verdict "the client.ini is an older version's with the player's values" "other bytes" \
    [ "$(<"$folder/Vantrel/client.ini")" == $'[Version]\nMajor=0\nMinor=7\nPatch=6\n[Graphics]\nGamma=1.7\nBloom=false\nBloomPasses=5' ]
verdict "a settings.ini and a ship are planted" "one is missing" \
    test -s "$folder/Vantrel/settings.ini" -a -s "$folder/Vantrel/ships/Planted Ship.xml"
verdict "an untouched folder passes" "the check failed" check_passes

# Reading leaves the folder as it was.
cat "$folder/Vantrel/client.ini" "$folder/Vantrel/ships/Planted Ship.xml" >/dev/null
verdict "reading passes" "the check failed" check_passes

# What a program of this version makes of an older client.ini: the same
# name, its defaults.
printf '[Version]\nMajor=0\nMinor=8\nPatch=6\n' >"$folder/Vantrel/client.ini"
verdict "a rewritten client.ini fails" "not named" check_says "  changed Vantrel/client.ini"

# The same bytes again, through a new file renamed over the old one.
plant
cp -p "$folder/Vantrel/settings.ini" "$work/settings.ini"
mv "$work/settings.ini" "$folder/Vantrel/settings.ini"
verdict "a file replaced by the same bytes fails" "not named" \
    check_says "  changed Vantrel" "  changed Vantrel/settings.ini"

plant
touch -d '2001-01-01' "$folder/Vantrel/ships/Planted Ship.xml"
verdict "a file's time changed fails" "not named" check_says "  changed Vantrel/ships/Planted\\ Ship.xml"

plant
mkdir "$folder/Vantrel/galaxies"
rm "$folder/Vantrel/settings.ini"
verdict "an added folder and a removed file fail" "not named" \
    check_says "  added Vantrel/galaxies" "  changed Vantrel" "  removed Vantrel/settings.ini"

# The settings search's probe, made and removed in the data folder itself.
plant
touch "$folder/vantreltestfile"
rm "$folder/vantreltestfile"
verdict "a probe made and removed fails" "not named" check_says "  changed ."

# A new plant leaves nothing of the last run's changes.
echo "left" >"$folder/Vantrel/leftover.txt"
plant
verdict "planting anew removes what was added" "the leftover stayed" test ! -e "$folder/Vantrel/leftover.txt"

check_cannot_list() {
    ! player_folder_unchanged "$folder" "$listing" 2>"$said" && grep -q "could not be listed" "$said"
}
rm -rf "$folder"
verdict "a folder that cannot be listed fails" "it passed" check_cannot_list

verdicts_end
