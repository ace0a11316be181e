#!/usr/bin/env bash
# Debian's fldigi, headless under a private Xvfb, for the tests that talk to the real
# program over XML-RPC on 127.0.0.1:7362. Its sound card is a private PulseAudio server
# with one silent null sink, "air": fldigi transmits into it and receives from its
# monitor, so a test can record a transmission and play it back for fldigi to decode.
#   scripts/real-fldigi.sh start <state-dir> [--clear-on-save]
#       fresh configuration, waits until it answers; --clear-on-save switches on fldigi's
#       option "Clear log fields on save"
#   scripts/real-fldigi.sh stop <state-dir>    ends fldigi, PulseAudio and Xvfb by pid
#   scripts/real-fldigi.sh edit-name <state-dir> <name>
#   scripts/real-fldigi.sh delete-last <state-dir>
#       in fldigi's logbook dialog (Logbook > View, which opens on the newest record), as
#       an operator does with the pointer: gives that record the name and presses Update,
#       or presses Delete and confirms; either way fldigi rewrites its whole logbook. A
#       test under Wine starts these by the script's path, which start keeps in
#       <state-dir>/script.
# Macro 1 (main.run_macro 0) is <LOG>, which does what fldigi's Save button does: a test
# logs a QSO with it. Fldigi keeps its logbook in <state-dir>/config/logs/logbook.adif
# (fldigi.config_dir names the folder), appends a record per save and rewrites the whole
# file when it exits with fldigi.terminate and the log bit (2).
# The state folder keeps the pids (fldigi.pid, pulse.pid, xvfb.pid), the display number,
# fldigi's configuration and home folders, the PulseAudio socket (clients use
# PULSE_SERVER=unix:<state-dir>/pulse/native) and the programs' output (*.log).
set -uo pipefail

readonly port=7362
readonly answer_limit_s=20
readonly port_free_limit_s=30
readonly stop_limit_s=5

readonly save_macro='<LOG>'

usage() {
    echo "usage: $0 start <state-dir> [--clear-on-save] | stop <state-dir>" \
        "| edit-name <state-dir> <name> | delete-last <state-dir>" >&2
    exit 2
}

[ $# -ge 2 ] || usage
command=$1
state=$(realpath -m "$2")
clear_on_save=0
new_name=
case "$command:${3:-}" in
    start: | stop: | delete-last:) [ $# -eq 2 ] || usage ;;
    start:--clear-on-save) [ $# -eq 3 ] || usage; clear_on_save=1 ;;
    edit-name:?*) [ $# -eq 3 ] || usage; new_name=$3 ;;
    *) usage ;;
esac

# One XML-RPC call with a short limit; prints the reply, fails when nothing answers.
rpc_version() {
    curl -s -m 1 -H 'Content-Type: text/xml' \
        -d '<?xml version="1.0"?><methodCall><methodName>fldigi.version</methodName></methodCall>' \
        "http://127.0.0.1:$port/RPC2"
}

# True when something accepts connections on the port.
port_taken() {
    timeout 1 bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" 2>/dev/null
}

# True when the process holds the socket listening on the port: an answer on the port
# could come from another program that took the port first.
listens_on_port() {
    local pid=$1 hex inodes links
    hex=$(printf '%04X' "$port")
    inodes=$(awk -v p=":$hex" '$2 ~ p"$" && $4 == "0A" { print $10 }' \
        /proc/net/tcp /proc/net/tcp6 2>/dev/null)
    links=$(find "/proc/$pid/fd" -mindepth 1 -maxdepth 1 -printf '%l\n' 2>/dev/null)
    for inode in $inodes; do
        grep -qxF "socket:[$inode]" <<<"$links" && return 0
    done
    return 1
}

# True when pid is alive and runs the named program (not a recycled pid).
runs() {
    local pid=$1 name=$2
    [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] &&
        tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q -- "$name"
}

# The process has not ended. Right after "cmd &" the child may not have exec'd the program
# yet, so its command line is still the shell's: waits for a start ask this, not runs.
alive() { [ -n "$1" ] && kill -0 "$1" 2>/dev/null; }

# Ends the process whose pid is in the file: TERM, then KILL after the limit.
end_by_pid_file() {
    local file=$1 name=$2 pid
    [ -f "$file" ] || return 0
    pid=$(cat "$file")
    if runs "$pid" "$name"; then
        kill -TERM "$pid" 2>/dev/null
        for _ in $(seq $((stop_limit_s * 10))); do
            runs "$pid" "$name" || break
            sleep 0.1
        done
        if runs "$pid" "$name"; then
            kill -KILL "$pid" 2>/dev/null
            sleep 0.1
        fi
    fi
    rm -f "$file"
}

stop() {
    end_by_pid_file "$state/fldigi.pid" fldigi
    end_by_pid_file "$state/pulse.pid" pulseaudio
    end_by_pid_file "$state/xvfb.pid" Xvfb
    rm -f "$state/display"
}

fail_start() {
    echo "real-fldigi: $*" >&2
    for log in fldigi pulse; do
        if [ -s "$state/$log.log" ]; then
            echo "--- last lines of $state/$log.log" >&2
            tail -n 20 "$state/$log.log" >&2
        fi
    done
    stop
    exit 1
}

# A display of our own: the first number from 200 on with no socket and no lock file.
# Another Xvfb may take the same number at the same moment, so a server that does not
# come up makes us try the next one.
start_xvfb() {
    local n=200 tries=0 pid
    while [ $tries -lt 20 ]; do
        while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp </dev/null >"$state/xvfb.log" 2>&1 &
        pid=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            alive "$pid" || break
            sleep 0.1
        done
        if runs "$pid" Xvfb && [ -e "/tmp/.X11-unix/X$n" ]; then
            echo "$pid" >"$state/xvfb.pid"
            echo "$n" >"$state/display"
            return 0
        fi
        kill "$pid" 2>/dev/null
        n=$((n + 1))
        tries=$((tries + 1))
    done
    return 1
}

# The sound server: no modules but its socket and the null sink, which is the default
# sink and whose monitor is the default source.
start_pulse() {
    local socket="$state/pulse/native"
    # A Unix socket path has room for 107 bytes.
    [ ${#socket} -le 100 ] || fail_start "state folder path too long for a socket: $socket"
    mkdir -p "$state/pulse"
    {
        echo "load-module module-native-protocol-unix socket=$socket auth-anonymous=1"
        echo "load-module module-null-sink sink_name=air"
        echo "set-default-sink air"
        echo "set-default-source air.monitor"
    } >"$state/pulse.pa"
    HOME="$state/home" XDG_RUNTIME_DIR="$state/pulse" \
        pulseaudio -n -F "$state/pulse.pa" --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --disable-shm=yes --realtime=no --high-priority=no \
        --log-target=stderr </dev/null >"$state/pulse.log" 2>&1 &
    echo $! >"$state/pulse.pid"
    for _ in $(seq 50); do
        PULSE_SERVER="unix:$socket" pactl info >/dev/null 2>&1 && return 0
        alive "$(cat "$state/pulse.pid")" || break
        sleep 0.1
    done
    return 1
}

start() {
    for tool in fldigi Xvfb curl pulseaudio pactl; do
        command -v "$tool" >/dev/null || fail_start "$tool is not installed (scripts/ensure-packages.sh)"
    done
    mkdir -p "$state"
    stop  # leftovers of an earlier run of this state folder
    # Another test's simulator may hold the port for a moment; a lasting holder is an error.
    local waited=$SECONDS
    while port_taken; do
        [ $((SECONDS - waited)) -lt $port_free_limit_s ] ||
            fail_start "something else listens on port $port; stop it first"
        sleep 0.5
    done
    rm -rf "${state:?}/config" "${state:?}/home" "${state:?}/pulse"
    mkdir -p "$state/config" "$state/home"
    # Without a configuration file fldigi opens its first-run wizard and never starts its
    # XML-RPC server. This one holds only the sound system (2: PulseAudio) and its
    # server, and "Clear log fields on save"; everything else keeps fldigi's defaults.
    {
        echo "<FLDIGI_DEFS>"
        echo "<AUDIOIO>2</AUDIOIO>"
        echo "<PULSESERVER>unix:$state/pulse/native</PULSESERVER>"
        echo "<CLEARONSAVE>$clear_on_save</CLEARONSAVE>"
        echo "</FLDIGI_DEFS>"
    } >"$state/config/fldigi_def.xml"
    # Fldigi reads its macros from here at start; its first line marks the file as one.
    mkdir -p "$state/config/macros"
    {
        echo "//fldigi macro definition file extended"
        echo "/\$ 0 Save"
        echo "$save_macro"
    } >"$state/config/macros/macros.mdf"
    # PortAudio still probes the sound system at start. Its ALSA probe reads this file
    # instead of the system's card list, so it finds the null device and says nothing.
    {
        echo "pcm.!default { type null }"
        echo "ctl.!default { type hw card 0 }"
    } >"$state/asound.conf"
    start_xvfb || fail_start "no Xvfb display could be started"
    start_pulse || fail_start "PulseAudio did not start"

    DISPLAY=":$(cat "$state/display")" HOME="$state/home" LC_ALL=C.UTF-8 \
        ALSA_CONFIG_PATH="$state/asound.conf" JACK_NO_START_SERVER=1 \
        fldigi --config-dir "$state/config" --home-dir "$state/home" \
        </dev/null >"$state/fldigi.log" 2>&1 &
    echo $! >"$state/fldigi.pid"
    realpath "$0" >"$state/script"

    local started=$SECONDS
    while ! listens_on_port "$(cat "$state/fldigi.pid")" || ! rpc_version | grep -q '<value>'; do
        alive "$(cat "$state/fldigi.pid")" || fail_start "fldigi ended during start-up"
        [ $((SECONDS - started)) -lt $answer_limit_s ] ||
            fail_start "fldigi did not answer on port $port within $answer_limit_s s"
        sleep 0.1
    done
    echo "real-fldigi: $(rpc_version | sed -n 's:.*<value>\(.*\)</value>.*:fldigi \1:p' | head -n 1)" \
        "pid $(cat "$state/fldigi.pid") on display :$(cat "$state/display"), port $port," \
        "sound unix:$state/pulse/native, clear log fields on save: $clear_on_save"
}

# Places on fldigi 4.1.23's windows, which open at 50,50 on this script's screen with no
# window manager: the main window's Logbook menu and its View item; in the logbook dialog,
# the record's Name box, Update, Delete, and Yes in the question that Delete asks.
readonly logbook_menu="307 60" view_item="315 82" name_box="440 83"
readonly update_button="540 311" delete_button="602 311" yes_button="601 311"

click_at() {
    # shellcheck disable=SC2086 # the place is two words
    xdotool mousemove $1 click "${2:-1}"
    sleep 0.5
}

open_logbook_dialog() {
    command -v xdotool >/dev/null || { echo "real-fldigi: xdotool is not installed" >&2; exit 1; }
    [ -f "$state/display" ] || { echo "real-fldigi: no fldigi runs for $state" >&2; exit 1; }
    export DISPLAY=":$(cat "$state/display")"
    click_at "$logbook_menu"
    click_at "$view_item"
    xdotool search --name '^Logbook - ' >/dev/null ||
        { echo "real-fldigi: fldigi's logbook dialog did not open" >&2; exit 1; }
}

edit_name() {
    open_logbook_dialog
    xdotool mousemove $name_box click --repeat 3 1 key ctrl+a type --delay 20 "$new_name"
    click_at "$update_button"
}

delete_last() {
    open_logbook_dialog
    click_at "$delete_button"
    click_at "$yes_button"
}

case $command in
    start) start ;;
    edit-name) edit_name ;;
    delete-last) delete_last ;;
    stop)
        [ -d "$state" ] && stop
        exit 0
        ;;
    *) usage ;;
esac
