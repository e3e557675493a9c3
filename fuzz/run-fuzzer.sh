#!/usr/bin/env bash
# run-fuzzer.sh <fuzzer> <seed writer> <work folder> <runs>
# Writes the seed corpus afresh, then fuzzes for a bounded number of inputs.
# A failing input is kept in the work folder as crash-*, leak-* or timeout-*.
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 runs=$4

rm -rf "$work"
mkdir -p "$work/corpus"
# The temporary folder of both programs: the targets of the player's files
# save through the crash-safe writer at every input, so it lies on a memory
# file system where there is one. libFuzzer ends without the programs' exit
# handlers, so the folder goes here, with whatever they left in it.
tmp=$(mktemp -d /dev/shm/vantrel-fuzz.XXXXXX 2>/dev/null) || tmp=$(mktemp -d "$work/tmp.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
TMPDIR="$tmp" "$seeds" "$work/corpus"
TMPDIR="$tmp" "$fuzzer" -runs="$runs" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/" "$work/corpus"
