#!/usr/bin/env bash
# Runs each libFuzzer target for the given number of seconds (default 600) on its seed
# corpus in fuzz/corpus/<target>, all targets at once. Build first:
#   cmake --preset fuzz && cmake --build --preset fuzz
# A long run of every target: scripts/fuzz.sh 600
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
pids=()
names=()
for bin in build/fuzz/bin/*_fuzz; do
    [ -x "$bin" ] || continue
    name=$(basename "$bin")
    corpus="fuzz/corpus/${name%_fuzz}"
    work="build/fuzz/corpus/$name"
    mkdir -p "$work"
    [ -d "$corpus" ] && cp -n "$corpus"/* "$work"/ 2>/dev/null
    "$bin" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
        -artifact_prefix="build/fuzz/$name-" "$work" \
        >"build/fuzz/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
    name=${names[$i]}
    log="build/fuzz/$name.log"
    if wait "${pids[$i]}"; then
        echo "$name: $(grep -Eo 'Done [0-9]+ runs' "$log" | tail -1) in ${seconds} s, no findings"
    else
        echo "$name: FAILED (see $log)"; tail -30 "$log"; status=1
    fi
done
exit $status
