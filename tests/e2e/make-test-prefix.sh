#!/usr/bin/env bash
# The Wine prefix every end-to-end suite starts from (each suite works on its own copy): the
# program's prefix plus the test stand-ins, registered here only.
# Usage: make-test-prefix.sh PREFIX HOME_DIR FILE_SYSTEM_OBJECT_DLL STAMP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root_dir=$(cd "$here/../.." && pwd)
. "$root_dir/scripts/wine-env.sh"

prefix=$1 home=$2 standin=$3 stamp=$4
"$root_dir/scripts/make-wine-prefix.sh" "$prefix" "$home"
crumvex_wine_env "$prefix" "$home"

# Wine's own file-system object cannot delete folders: the stand-in takes its ProgID.
crumvex_wine regsvr32 /s "$(printf 'Z:%s' "${standin//\//\\}")" >/dev/null 2>&1
# Web addresses handed to the shell end up in the suite's browser log.
crumvex_wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ \
    /d "$here/standins/browser-recorder.sh" /f >/dev/null 2>&1
# Folders handed to the shell land there too, instead of opening a file manager window.
recorder="Z:${here//\//\\}\\standins\\browser-recorder.sh"
crumvex_wine reg add 'HKCR\Folder\shell\open\command' /ve /t REG_SZ \
    /d "\"$recorder\" \"%1\"" /f >/dev/null 2>&1
crumvex_wine reg delete 'HKCR\Folder\shell\open\ddeexec' /f >/dev/null 2>&1 || true
wineserver -w
touch "$stamp"
