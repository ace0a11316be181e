#!/usr/bin/env bash
# The bridge's processor time while nothing changes, measured from outside: the bridge
# polls fldigi-sim (or, with --real, Debian's fldigi started by scripts/real-fldigi.sh)
# beside torvel-sim, and the host's CPU ticks of the bridge's process, each of its threads
# and the wineserver are read from /proc before and after. Under Wine the program's own
# counters cannot see the wineserver, which does much of the work of every window call.
# Needs a Wine environment (scripts/wine-env.sh) for build/windows and port 7362 free:
# run it in a network namespace of its own when others share the machine.
#   scripts/idle-cpu.sh [--seconds S] [--real] [--strace] [--no-logbook] [--exe PATH]
# --exe measures another build of the bridge (an older one, say) beside the same simulators.
# --strace adds a count of the system calls of the bridge's process (strace -f -c) over
# the same stretch. The bridge follows a logbook of 1,000 QSOs, as on a station in use;
# --no-logbook leaves it none (a Fldigi that never logged), which Wine looks for anew at
# every tick.
set -euo pipefail

seconds=90
exe=$PWD/build/windows/bin/FldigiTorvel.exe
real=0
trace=0
logbook=1
while [ $# -gt 0 ]; do
    case $1 in
        --seconds) seconds=$2; shift 2 ;;
        --real) real=1; shift ;;
        --strace) trace=1; shift ;;
        --no-logbook) logbook=0; shift ;;
        --exe) exe=$(realpath "$2"); shift 2 ;;
        *) echo "usage: $0 [--seconds S] [--real] [--strace] [--no-logbook] [--exe PATH]" >&2; exit 2 ;;
    esac
done

bin=$PWD/build/windows/bin
run=$(mktemp -d)
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ $real = 1 ] && scripts/real-fldigi.sh stop "$run/fldigi" >/dev/null 2>&1 || true
    rm -rf "$run"
}
trap cleanup EXIT

cp "$exe" "$run/FldigiTorvel.exe"
if [ $logbook = 1 ]; then
    {
        printf 'fldigi logbook\r\n<ADIF_VER:5>2.2.7<PROGRAMID:6>fldigi<EOH>\r\n'
        for i in $(seq 1000 1999); do
            printf '<CALL:7>DL%sX<QSO_DATE:8>20260101<TIME_ON:4>1200<BAND:3>20M<MODE:4>RTTY<EOR>\r\n' "$i"
        done
    } >"$run/logbook.adi"
    cat >"$run/Config.conf" <<CONF
<?xml version="1.0" encoding="utf-8"?>
<CONFIG>
  <Settings>
    <FldigiLogbook Value="Z:$(echo "$run/logbook.adi" | sed 's|/|\\|g')"/>
  </Settings>
</CONFIG>
CONF
fi
if [ $real = 1 ]; then
    scripts/real-fldigi.sh start "$run/fldigi" >/dev/null
    # Wine has no window of class "fldigi" for the real one: the simulator shows it.
    wine "$bin/fldigi-sim.exe" --no-rpc >/dev/null 2>&1 &
    started+=($!)
else
    wine "$bin/fldigi-sim.exe" --port 7362 >/dev/null 2>&1 &
    started+=($!)
fi
wine "$bin/torvel-sim.exe" >/dev/null 2>&1 &
started+=($!)
sleep 3
(cd "$run" && exec wine ./FldigiTorvel.exe) >/dev/null 2>&1 &
started+=($!)

# Wine runs a program started from Linux in the process it was started as.
bridge=${started[-1]}
[ -r /proc/"$bridge"/stat ] || { echo "idle-cpu: the bridge did not start" >&2; exit 1; }
# This prefix's wineserver works in a folder named after the prefix's device and inode.
server_dir=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
server=
for p in $(pgrep -x wineserver; pgrep -x wineserver64); do
    [[ $(readlink "/proc/$p/cwd") == */$server_dir ]] && server=$p
done
[ -n "$server" ] || { echo "idle-cpu: no wineserver for $WINEPREFIX" >&2; exit 1; }
sleep 10  # start-up, the first polls and the first text are over

hz=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' "$1"; }
declare -A before
for t in /proc/"$bridge"/task/*; do before[${t##*/}]=$(ticks "$t/stat"); done
process0=$(ticks /proc/"$bridge"/stat)
server0=$(ticks /proc/"$server"/stat)
if [ $trace = 1 ]; then
    strace -f -c -p "$bridge" -o "$run/strace.txt" &
    tracer=$!
fi
sleep "$seconds"
if [ $trace = 1 ]; then
    kill -INT "$tracer"
    wait "$tracer" || true
fi
process1=$(ticks /proc/"$bridge"/stat)
server1=$(ticks /proc/"$server"/stat)

percent() { awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.3f", 100 * t / hz / s }'; }
echo "idle for $seconds s against $([ $real = 1 ] && echo 'the real fldigi' || echo fldigi-sim)," \
    "$([ $logbook = 1 ] && echo 'a logbook of 1,000 QSOs' || echo 'no logbook'):"
echo "  bridge      $(percent $((process1 - process0))) % of a core"
for t in /proc/"$bridge"/task/*; do
    id=${t##*/}
    [ -r "$t/stat" ] || continue
    used=$(($(ticks "$t/stat") - ${before[$id]:-0}))
    [ "$used" -gt 0 ] || continue
    echo "    thread $id ($(cat "$t/comm"))  $(percent "$used") %"
done
echo "  wineserver  $(percent $((server1 - server0))) % of a core (every Wine process's requests)"
if [ $trace = 1 ]; then
    echo "system calls of the bridge (strace -f -c), per second:"
    awk -v s="$seconds" '$1 ~ /^[0-9.]+$/ && NF >= 5 { printf "  %-20s %8.1f\n", $NF, $4 / s }' \
        "$run/strace.txt" | sort -k2 -nr | head -12
fi
