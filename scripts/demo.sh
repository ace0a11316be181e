#!/usr/bin/env bash
# The demo: the bridge under Wine with simulated Fldigi, Torvel and MRP40. The bridge
# starts the Fldigi simulator itself through its "Start Fldigi" path (Autostart), then a
# scripted QSO flows: decoded text, TX/RX, the log fields, and finally the QSO is logged in
# the Fldigi simulator and saved in Torvel's simulated log. Screenshot: demo-out/demo.png.
# On a desktop (DISPLAY set) the windows appear there and stay until you press Enter.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/ensure-packages.sh curl xdotool
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target FldigiTorvel fldigi-sim torvel-sim mrp40-sim

source scripts/wine-env.sh
wine_env_start "$root/build/windows" --use-display
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wine_env_stop
}
trap cleanup EXIT

out="$root/demo-out"
rm -rf "$out" && mkdir -p "$out"
cp build/windows/bin/FldigiTorvel.exe "$out/"
winpath() { echo "Z:$(echo "$1" | sed 's|/|\\|g')"; }
cat >"$out/Config.conf" <<CONF
<?xml version="1.0" encoding="utf-8"?>
<CONFIG>
  <Settings>
    <Fldigi Value="$(winpath "$root/build/windows/bin/fldigi-sim.exe")"/>
    <MRP40 Value="$(winpath "$root/build/windows/bin/mrp40-sim.exe")"/>
    <Fldigi_KeepOnTop Value="False"/>
    <Freq Value="True"/>
    <Mode Value="True"/>
    <SWLMode Value="False"/>
    <WO Value="False"/>
    <OmniRig Value="False"/>
    <AutoFldigi Value="True"/>
  </Settings>
</CONFIG>
CONF

rpc() {  # rpc method [string-arg]
    local params=""
    [ $# -gt 1 ] && params="<params><param><value><string>$2</string></value></param></params>"
    curl -s -m 5 -H 'Content-Type: text/xml' --data-binary \
        "<?xml version=\"1.0\"?><methodCall><methodName>$1</methodName>$params</methodCall>" \
        http://127.0.0.1:7363/RPC2 >/dev/null || true
}

(cd build/windows/bin && wine torvel-sim.exe --pos 0,0 --adif "$(winpath "$out/torvel-log.adi")") &
pids+=($!)
sleep 1
(cd "$out" && wine FldigiTorvel.exe) &
bridge=$!
pids+=($bridge)

echo "Waiting for the bridge to start the Fldigi simulator..."
for _ in $(seq 100); do
    curl -s -m 1 -o /dev/null http://127.0.0.1:7363/RPC2 -d x && break
    sleep 0.2
done
(cd build/windows/bin && wine mrp40-sim.exe --text "CQ CQ DE TEST0 TEST0 K " --cps 8 --loop --pos 640,560) &
pids+=($!)
# The Fldigi simulator, started by the bridge, goes where it can be seen.
for _ in $(seq 50); do
    sim=$(xdotool search --name "^fldigi-sim" 2>/dev/null | head -1)
    [ -n "$sim" ] && xdotool windowmove "$sim" 0 520 && break
    sleep 0.2
done

say() { echo "  $*"; }
say "decoded text flows in"
rpc sim.set_frequency 14070.500
rpc modem.set_by_name BPSK31
rpc sim.queue_rx "CQ CQ DE DL1ABC DL1ABC PSE K
"
sleep 2
say "the other station answers; the log fields fill in"
rpc log.set_call DL1ABC
rpc log.set_name Hans
rpc log.set_qth "Berlin"
rpc log.set_locator JO62QM
rpc sim.queue_rx "DL1ABC DE TEST1 TNX FER CALL NAME HANS QTH BERLIN
"
sleep 2
say "transmitting"
rpc main.tx
rpc log.set_rst_out 599
sleep 2
rpc main.rx
rpc log.set_rst_in 579
rpc sim.queue_rx "R R 579 TU 73
"
sleep 2
import -window root "$out/demo.png"
say "the QSO is logged in Fldigi and saved in Torvel"
rpc sim.log_qso
sleep 2
# Both pages of the bridge's window on their own, for the operator's guide.
win=$(xdotool search --name "^Fldigi-->Torvel v1.1.3.3$" | head -1)
if [ -n "$win" ]; then
    import -window "$win" "$out/receiving.png"
    xdotool mousemove --window "$win" 95 29 click 1
    sleep 1
    import -window "$win" "$out/setting.png"
    xdotool mousemove --window "$win" 30 29 click 1
fi
echo "Screenshot: $out/demo.png"
if [ -f "$out/torvel-log.adi" ]; then
    echo "Torvel's simulated log:"; cat "$out/torvel-log.adi"; echo
fi
if [ -n "${DISPLAY:-}" ] && [ -z "${WINE_ENV_STARTED_XVFB:-}" ] && [ -t 0 ]; then
    read -r -p "Press Enter to stop the demo. " _
fi
