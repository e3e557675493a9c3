# The verdicts of a shell test script, for it to source. The script defines
# show_failure, which prints what a failed case found (it follows the case's
# "FAILED <case>: <why>; " on the same line), calls verdict for each case and
# ends with verdicts_end.
passed=0
failed=0

# verdict <case> <why it would fail> <condition...>: counts the case as
# passed when the condition holds, else says why and what show_failure shows.
verdict() {
    local name=$1 why=$2
    shift 2
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        printf 'FAILED %s: %s; ' "$name" "$why"
        show_failure
    fi
}

# Says how many cases passed and failed; fails when one did.
verdicts_end() {
    echo "$passed passed, $failed failed"
    ((failed == 0))
}
