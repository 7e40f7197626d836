#!/usr/bin/env bash
# Shows the user guide of the package (使用说明.txt: GBK, CRLF, no byte-order mark) in Wine's
# Notepad under the Chinese code page, as Notepad on a Chinese Windows opens it, and saves the
# screen as docs/user-guide-notepad.png. Notepad's face is 宋体, a Chinese Windows' default,
# which the prefix draws with the face of the same widths. Run scripts/package.sh first.
# Everything it writes besides the picture stays under build/guide-screenshot/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/wine-env.sh"

guide=$(ls "$root"/build/release/Crumvex-*-win64/使用说明.txt)
work=$root/build/guide-screenshot
crumvex_own_wine_prefix "$work" make-guide-screenshot
mkdir -p "$work/files"
cp "$guide" "$work/files/使用说明.txt"

notepad='HKCU\Software\Microsoft\Notepad'
for value in "lfFaceName REG_SZ 宋体" "lfCharSet REG_DWORD 134" "iPointSize REG_DWORD 110" \
    "fWrap REG_DWORD 0" "iWindowPosX REG_DWORD 0" "iWindowPosY REG_DWORD 0" \
    "iWindowPosDX REG_DWORD 1024" "iWindowPosDY REG_DWORD 728"; do
    set -- $value
    crumvex_wine reg add "$notepad" /v "$1" /t "$2" /d "$3" /f >/dev/null 2>&1
done
# A Wine session begun without a display would draw Notepad nowhere: let this one end first.
wineserver -w

crumvex_start_xvfb 1024x768
trap 'wineserver -k 2>/dev/null || true; crumvex_stop_xvfb' EXIT
file=$work/files/使用说明.txt
crumvex_wine notepad "Z:${file//\//\\}" >"$work/wine.log" 2>&1 &
# A cold Wine takes its time: wait for the desktop to be drawn, then for Notepad to settle.
shot=$work/screen.png
for _ in $(seq 120); do
    sleep 1
    import -display "$DISPLAY" -window root "$shot"
    [ "$(convert "$shot" -format '%[fx:standard_deviation > 0.05]' info:)" = 1 ] && break
done
sleep "${CRUMVEX_SCREENSHOT_DELAY:-4}"
import -display "$DISPLAY" -window root "$root/docs/user-guide-notepad.png"
echo "make-guide-screenshot: docs/user-guide-notepad.png"
