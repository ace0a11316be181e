# Sourced by the test and demo scripts: a private Xvfb (unless a display is given),
# a Wine prefix inside the build tree and a persistent wineserver, stopped on exit.
#   wine_env_start <build-dir> [--use-display]
#   wine_env_stop

wine_env_start() {
    local build_dir=$1 use_display=${2:-}
    export WINEPREFIX="$build_dir/wineprefix"
    export WINEDEBUG=-all
    export WINEARCH=win64
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    WINE_ENV_STARTED_XVFB=""
    if [ "$use_display" != "--use-display" ] || [ -z "${DISPLAY:-}" ]; then
        # Xvfb picks a free display itself and writes its number, so test runs started at
        # the same moment (several checkouts on one machine) never share a display.
        local number_file
        number_file=$(mktemp)
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
        WINE_ENV_STARTED_XVFB=$!
        for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
        export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
        rm -f "$number_file"
    fi
    mkdir -p "$WINEPREFIX"
    wineserver -p 2>/dev/null || true  # already running for this prefix: fine
    [ -f "$WINEPREFIX/system.reg" ] || echo "Creating the Wine prefix in $WINEPREFIX (first run only)..."
    # wineboot creates or updates the prefix and starts Wine's background services here,
    # with their output going nowhere: started by the first test instead, they would keep
    # ctest's output pipes open long after the tests had ended.
    wineboot >/dev/null 2>&1 </dev/null || true
    # The desktop wineboot started writes nowhere; kept alive, no test program's output
    # pipe ends up held by a desktop started later (tests/wine/desktop_keeper.cpp).
    if [ -f "$build_dir/bin/desktop-keeper.exe" ]; then
        wine "$build_dir/bin/desktop-keeper.exe" </dev/null >/dev/null 2>&1 &
    fi
    # A program that crashes ends with its backtrace on stderr instead of waiting behind
    # Wine's crash dialog, where a test would only see a window that never came.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1 </dev/null || true
}

wine_env_stop() {
    wineserver -k 2>/dev/null || true
    if [ -n "${WINE_ENV_STARTED_XVFB:-}" ]; then
        kill "$WINE_ENV_STARTED_XVFB" 2>/dev/null || true
        wait "$WINE_ENV_STARTED_XVFB" 2>/dev/null || true
    fi
}
