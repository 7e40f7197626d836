#!/usr/bin/env bash
# Builds crumvex.exe and starts it under Wine, in a virtual desktop. Without a display it starts
# Xvfb, saves a screenshot of the running program under build/run/ and says where.
# Everything it writes stays under build/run/: its own Wine prefix, HOME and recycle bin.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build-win64.sh" --target crumvex

. "$root/scripts/wine-env.sh"
run=$root/build/run
# Its own prefix, made again whenever the script that makes it has changed (faces, desktop).
crumvex_own_wine_prefix "$run" run
mkdir -p "$run/app"
cp "$root/build/win64/app/crumvex.exe" "$run/app/crumvex.exe"

if [ -n "${DISPLAY:-}" ]; then
    crumvex_wine "$run/app/crumvex.exe"
    exit 0
fi

# Without a display nobody could use or close the program: show that it runs, then end it.
crumvex_start_xvfb 1024x768
trap 'wineserver -k 2>/dev/null || true; crumvex_stop_xvfb' EXIT
crumvex_wine "$run/app/crumvex.exe" >"$run/wine.log" 2>&1 &
sleep "${CRUMVEX_SCREENSHOT_DELAY:-8}"
import -display "$DISPLAY" -window root "$run/screenshot.png"
echo "run: Crumvex ran on the virtual display $DISPLAY; its screenshot is $run/screenshot.png"
