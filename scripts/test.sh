#!/usr/bin/env bash
# Runs every test: the format check, the native core with sanitizers, short fuzz runs,
# then the Windows build's tests and end-to-end runs under Wine. Exits non-zero on any
# failure; the last lines are ctest's summary of the Windows run.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/ensure-packages.sh fldigi || exit 1
jobs=$(nproc)
status=0

echo "== format (.clang-format)"
find src tests sim bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run --Werror || status=1

echo "== native build and tests"
cmake --preset native >/dev/null && cmake --build --preset native -j "$jobs" || exit 1
ctest --preset native -j "$jobs" || status=1

echo "== fuzz targets (short runs)"
if cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j "$jobs"; then
    scripts/fuzz.sh 20 || status=1
else
    status=1
fi

echo "== windows build, tests under Wine"
cmake --preset windows >/dev/null && cmake --build --preset windows -j "$jobs" || exit 1
source scripts/wine-env.sh
wine_env_start "$root/build/windows"
trap wine_env_stop EXIT
# A program that fails is run once more, its first output kept above: a start under Wine
# failed once in many runs without a trace (the bridge's window never came), and the
# second run tells a rare stumble of Wine's from a fault, which fails both. A program that
# needed the second run is named in the last lines, with its first failure, so that an
# intermittent fault is seen in every run and not only when it strikes twice.
first_run="$root/build/windows/first-run.xml"
second_run="$root/build/windows/second-run.xml"
rm -f "$first_run" "$second_run"
if ! ctest --preset windows -j 4 --output-junit "$first_run"; then
    failed_first=$(sed 's/^[0-9]*://' "$root/build/windows/Testing/Temporary/LastTestsFailed.log")
    echo "== second run of the programs that failed: $(echo $failed_first)"
    ctest --preset windows -j 4 --rerun-failed --output-junit "$second_run" || status=1
    echo "== programs that needed a second run (they passed it), with their first failure:"
    for name in $failed_first; do
        if scripts/first-failure.py --passed "$second_run" "$name"; then
            scripts/first-failure.py "$first_run" "$name"
        fi
    done
fi
exit $status
