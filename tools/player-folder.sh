# shellcheck shell=bash
# A planted player's data folder for test.sh, sourced: its test and benchmark
# programs run with XDG_DATA_HOME pointing at it, as if it were the player's
# own, and it must come out of their run exactly as it went in. Each program
# works in a data folder of its own (cmake/OwnDataFolder.cpp); one that read
# or wrote the player's settings folder would change this one.
#
#   plant_player_folder <folder>
#       makes the folder anew, holding what a player keeps in Vantrel/: a
#       client.ini of an older version with the player's own values (which a
#       program of this version would replace with its defaults), a
#       settings.ini and a ship in ships/.
#   player_folder_listing <folder>
#       one line per entry, the folder itself included, sorted: the path
#       (shell-quoted where it needs to be), then type, mode, inode and
#       modification time, and a file's checksum or a link's target. A file
#       rewritten with the same bytes differs in time or inode.
#   player_folder_changes <listing before> <listing after>
#       "added <path>", "removed <path>" and "changed <path>" lines, sorted;
#       nothing when the two agree.
#   player_folder_unchanged <folder> <listing before>
#       fails, naming every entry that changed, when the folder's listing is
#       not the one given.

plant_player_folder() {
    local folder=$1
    rm -rf "$folder"
    mkdir -p "$folder/Vantrel/ships"
    printf '%s\n' '[Version]' 'Major=0' 'Minor=7' 'Patch=6' '[Graphics]' 'Gamma=1.7' 'Bloom=false' \
        'BloomPasses=5' >"$folder/Vantrel/client.ini"
    printf '%s\n' '[Game]' 'playerName=Player of the planted folder' 'showHints=false' '[Graphics]' \
        'resolutionX=1600' 'resolutionY=900' >"$folder/Vantrel/settings.ini"
    printf '%s\n' '<?xml version="1.0" encoding="utf-8"?>' \
        '<ship><plan accumulateHealth="false"><item parent="-1" index="0" maxDurability="1" currentDurability="1">' \
        '<block lowerX="-0.5" lowerY="-0.5" lowerZ="-0.5" upperX="0.5" upperY="0.5" upperZ="0.5" index="1"' \
        ' material="0" look="1" up="3" color="ffb0b0b0"/></item></plan></ship>' \
        >"$folder/Vantrel/ships/Planted Ship.xml"
}

player_folder_listing() {
    local folder=$1
    (
        cd "$folder" || exit 1
        find . -print0 | sort -z | while IFS= read -r -d '' entry; do
            local facts content=""
            facts=$(stat -c '%F %a %i %y' -- "$entry") || exit 1
            if [[ -L $entry ]]; then
                content=$(readlink -- "$entry")
            elif [[ -f $entry ]]; then
                content=$(sha256sum <"$entry") || exit 1
                content=${content%% *}
            fi
            printf '%q\t%s\t%q\n' "${entry#./}" "$facts" "$content"
        done
    )
}

player_folder_changes() {
    awk -F'\t' '
        NR == FNR { before[$1] = $0; next }
        {
            seen[$1] = 1
            if (!($1 in before))
                print "added " $1
            else if (before[$1] != $0)
                print "changed " $1
        }
        END { for (path in before) if (!(path in seen)) print "removed " path }
    ' "$1" "$2" | sort
}

player_folder_unchanged() {
    local folder=$1 before=$2 after changes
    after=$(mktemp)
    if ! player_folder_listing "$folder" >"$after"; then
        rm -f "$after"
        echo "the planted player's folder $folder could not be listed" >&2
        return 1
    fi
    changes=$(player_folder_changes "$before" "$after")
    rm -f "$after"
    if [[ -n $changes ]]; then
        echo "the planted player's folder $folder changed (\".\" is the folder itself):" >&2
        # shellcheck disable=SC2001 # one indent per line
        sed 's/^/  /' <<<"$changes" >&2
        return 1
    fi
}
