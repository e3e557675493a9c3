#!/usr/bin/env bash
# run-fuzzer.sh <fuzzer> <seed writer> <work folder> <runs>
# Writes the seed corpus afresh, then fuzzes for a bounded number of inputs.
# A failing input is kept in the work folder as crash-*, leak-* or timeout-*.
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 runs=$4

rm -rf "$work"
mkdir -p "$work/corpus" "$work/tmp"
"$seeds" "$work/corpus"
TMPDIR="$work/tmp" "$fuzzer" -runs="$runs" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/" "$work/corpus"
