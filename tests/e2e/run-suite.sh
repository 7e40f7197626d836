#!/usr/bin/env bash
# Runs one suite of the end-to-end tests in a world of its own: a copy of the test Wine prefix,
# its own HOME (and so its own recycle bin), its own folders, its own X display and its own
# presence server on 127.0.0.1. Nothing outside the suite's temp folder is touched.
# Usage: run-suite.sh SUITE DRIVER PROGRAM TEMPLATE_PREFIX [gtest arguments...]
set -Eeuo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root_dir=$(cd "$here/../.." && pwd)
. "$root_dir/scripts/wine-env.sh"

suite=$1 driver=$2 program=$3 template=$4
shift 4

# A step of the set-up that fails says which one, before the suite ends.
trap 'echo "run-suite: $suite: failed: $BASH_COMMAND (line $LINENO)" >&2' ERR

world=$(mktemp -d "${TMPDIR:-/tmp}/crumvex-e2e-$suite-XXXXXX")
cleanup() {
    [ -n "${link_maker_pid:-}" ] && kill "$link_maker_pid" 2>/dev/null || true
    [ -n "${start_maker_pid:-}" ] && kill "$start_maker_pid" 2>/dev/null || true
    [ -n "${pointer_pid:-}" ] && kill "$pointer_pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null || true
    crumvex_stop_xvfb
    # A folder a test made immutable is writable again, whatever became of the test.
    chattr -R -i "$world/suite" 2>/dev/null || true
    if [ "${CRUMVEX_E2E_KEEP:-0}" = 1 ]; then
        echo "run-suite: kept $world"
    else
        rm -rf "$world"
    fi
}
trap cleanup EXIT

cp -a "$template" "$world/prefix"
crumvex_wine_env "$world/prefix" "$world/home"
mkdir -p "$world/suite" "$world/presence"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# What the tests of folder paths find in their world: a folder that Linux named in Chinese, a
# link to the user's profile (as a junction would be on Windows), and a file server's share,
# \\fileserver\users, whose folders lie in the suite's folder.
mkdir -p "$world/suite/linux/来自Linux的文件夹" "$world/suite/links" "$world/suite/share"
ln -s "$world/prefix/drive_c/users/$(id -un)" "$world/suite/links/profile"
mkdir -p "$world/prefix/dosdevices/unc/fileserver"
ln -s "$world/suite/share" "$world/prefix/dosdevices/unc/fileserver/users"

# Links the tests ask for while they run, which Wine cannot make: a Unix link inside a folder,
# or a drive letter, which is a link in the prefix's dosdevices folder. A request is a file
# "NAME.link" of two lines, the link's Unix path and its target's (none: the link goes); it is
# renamed "NAME.done" once done. Only links inside the suite's world are made.
mkdir -p "$world/suite/link-requests"
(
    while :; do
        for request in "$world"/suite/link-requests/*.link; do
            [ -e "$request" ] || continue
            { read -r link; read -r target || true; } <"$request"
            case "$link" in
                "$world"/*)
                    if [ -n "$target" ]; then ln -sfn -- "$target" "$link"; else rm -f -- "$link"; fi ;;
            esac
            mv -- "$request" "${request%.link}.done"
        done
        sleep 0.05
    done
) &
link_maker_pid=$!

# The presence service's host is answered by a local server through the prefix's proxy setting.
python3 "$here/standins/presence_server.py" --dir "$world/presence" \
    --port-file "$world/presence/port" >"$world/presence/server.out" 2>&1 &
server_pid=$!
# A busy machine may take long to start Python: up to a minute, over as soon as the port is known.
for _ in $(seq 1200); do [ -s "$world/presence/port" ] && break; sleep 0.05; done
port=$(cat "$world/presence/port")

crumvex_start_xvfb 1024x768

# Programs the tests ask to be started in another locale (on the suite's display): Wine takes a process's code page from
# the locale it starts in, which a Windows process cannot give the processes it starts. A request
# is a file "NAME.start": the locale (such as zh_TW.UTF-8), the program's Linux path, then one
# argument a line; it is renamed "NAME.done" once the program has been started. Only programs
# inside the suite's world are started.
mkdir -p "$world/suite/start-requests"
(
    while :; do
        for request in "$world"/suite/start-requests/*.start; do
            [ -e "$request" ] || continue
            mapfile -t fields <"$request"
            locale=${fields[0]:-} started=${fields[1]:-}
            case "$started" in
                "$world"/*)
                    if crumvex_ensure_locale "$locale"; then
                        (cd "$(dirname "$started")" &&
                            LANG=$locale LC_ALL=$locale exec wine64 "$started" "${fields[@]:2}") \
                            >>"$world/suite/started-in-locales.log" 2>&1 &
                    fi ;;
            esac
            mv -- "$request" "${request%.start}.done"
        done
        sleep 0.05
    done
) &
start_maker_pid=$!

# Clicks of the display's own pointer, which the pictures of the README ask for: the tray icon is
# clicked in Wine's taskbar as a user would. A request is a file "NAME.click" of one line, "X Y
# BUTTON" in screen pixels (button 0: the pointer only moves); it is renamed "NAME.done" once the
# click is made.
mkdir -p "$world/suite/pointer-requests"
(
    while :; do
        for request in "$world"/suite/pointer-requests/*.click; do
            [ -e "$request" ] || continue
            read -r x y button <"$request" || true
            if [ "$button" = 0 ]; then
                timeout 10 xdotool mousemove "$x" "$y" >/dev/null 2>&1 || true
            else
                timeout 10 xdotool mousemove "$x" "$y" sleep 0.2 click "$button" >/dev/null 2>&1 || true
            fi
            mv -- "$request" "${request%.click}.done"
        done
        sleep 0.05
    done
) &
pointer_pid=$!
settings='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'
{
    crumvex_wine reg add "$settings" /v ProxyEnable /t REG_DWORD /d 1 /f &&
        crumvex_wine reg add "$settings" /v ProxyServer /t REG_SZ /d "127.0.0.1:$port" /f
} >"$world/reg.log" 2>&1 || { cat "$world/reg.log" >&2; false; }

export CRUMVEX_E2E_ROOT=$(windows_path "$world/suite")
export CRUMVEX_E2E_PROGRAM=$(windows_path "$program")
export CRUMVEX_E2E_SOURCE=$(windows_path "$root_dir")
export CRUMVEX_E2E_BUILD=$(windows_path "$(dirname "$(dirname "$program")")")
export CRUMVEX_E2E_TRASH=$(windows_path "$XDG_DATA_HOME/Trash")
export CRUMVEX_E2E_PRESENCE=$(windows_path "$world/presence")
export CRUMVEX_TEST_SANDBOX=$CRUMVEX_E2E_ROOT
# The benchmarks find the suite's Wine server by the prefix it was started with.
export CRUMVEX_E2E_WINEPREFIX=$WINEPREFIX
export CRUMVEX_E2E_LINK_REQUESTS=$(windows_path "$world/suite/link-requests")
export CRUMVEX_E2E_START_REQUESTS=$(windows_path "$world/suite/start-requests")
export CRUMVEX_E2E_POINTER_REQUESTS=$(windows_path "$world/suite/pointer-requests")
export CRUMVEX_TEST_FSO_LOG=$(windows_path "$world/suite/file-system-object.log")
export CRUMVEX_TEST_BROWSER_LOG=$world/suite/browser.log
export CRUMVEX_E2E_BROWSER_LOG=$(windows_path "$world/suite/browser.log")

# Suites that check which libraries the program asks for see Wine's trace of the loading calls.
debug_log=/dev/stderr
if [ "${CRUMVEX_E2E_TRACE_LOADS:-0}" = 1 ]; then
    loads='kernel32.LoadLibraryA;kernel32.LoadLibraryExA;kernel32.LoadLibraryW;kernel32.LoadLibraryExW'
    loads+=';kernelbase.LoadLibraryA;kernelbase.LoadLibraryExA;kernelbase.LoadLibraryW'
    loads+=';kernelbase.LoadLibraryExW'
    crumvex_wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d "$loads" /f \
        >>"$world/reg.log" 2>&1
    export WINEDEBUG=+pid,+relay
    debug_log=$world/suite/wine-debug.log
    export CRUMVEX_E2E_WINE_DEBUG_LOG=$(windows_path "$debug_log")
fi

set +e
timeout "${CRUMVEX_E2E_TIMEOUT:-1800}" env LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 \
    wine64 "$driver" --gtest_filter="$suite.*" "$@" 2>>"$debug_log"
status=$?
set -e
exit $status
