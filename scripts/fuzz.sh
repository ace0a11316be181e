#!/usr/bin/env bash
# Runs each libFuzzer target for the given number of seconds (default 600) on its seed
# corpus in fuzz/corpus/<target>. Build first: cmake --preset fuzz && cmake --build --preset fuzz
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
status=0
for bin in build/fuzz/bin/*_fuzz; do
    [ -x "$bin" ] || continue
    name=$(basename "$bin")
    corpus="fuzz/corpus/${name%_fuzz}"
    work="build/fuzz/corpus/$name"
    mkdir -p "$work"
    [ -d "$corpus" ] && cp -n "$corpus"/* "$work"/ 2>/dev/null
    log="build/fuzz/$name.log"
    if "$bin" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 "$work" >"$log" 2>&1; then
        echo "$name: $(grep -Eo 'Done [0-9]+ runs' "$log" | tail -1)"
    else
        echo "$name: FAILED (see $log)"; tail -30 "$log"; status=1
    fi
done
exit $status
