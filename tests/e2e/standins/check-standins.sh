#!/usr/bin/env bash
# Checks the stand-ins under Wine in a throwaway prefix set up the way README.md describes:
# the client test of the file-system object, the shell handing addresses and folders to the
# browser recorder, and WinINet reaching the presence server through the proxy setting.
# Usage: check-standins.sh BUILD_DIR
#   BUILD_DIR is the win64 build folder of tests/e2e/standins (it holds file_system_object/ and
#   probes/). Everything else lives in a temp folder that is removed afterwards.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)

world=$(mktemp -d "${TMPDIR:-/tmp}/crumvex-standins-XXXXXX")
server_pid=
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$world"
}
trap cleanup EXIT

export WINEPREFIX=$world/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME=$world/home XDG_DATA_HOME=$world/home/.local/share XDG_CONFIG_HOME=$world/home/.config
export XDG_CACHE_HOME=$world/home/.cache TMPDIR=$world/home/tmp PATH=/usr/lib/wine:$PATH
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$TMPDIR"
unset DISPLAY  # nothing here needs a window
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
quietly() { "$@" >/dev/null 2>&1; }

passed=0 failed=0
check() {
    local name=$1
    shift
    if "$@"; then
        echo "ok: $name"
        passed=$((passed + 1))
    else
        echo "FAILED: $name"
        failed=$((failed + 1))
    fi
}

# The prefix, as a suite's would be.
quietly wine64 wineboot -i
wineserver -w
quietly wine64 regsvr32 /s "$(windows_path "$build/file_system_object/fso_standin.dll")"
recorder=$here/browser-recorder.sh
quietly wine64 reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d "$recorder" /f
quietly wine64 reg add 'HKCR\Folder\shell\open\command' /ve /t REG_SZ \
    /d "\"$(windows_path "$recorder")\" \"%1\"" /f
quietly wine64 reg delete 'HKCR\Folder\shell\open\ddeexec' /f

check "fso_standin_test passes" \
    quietly wine64 "$build/file_system_object/test/fso_standin_test.exe"

# The shell: each target is handed over once, or refused without a recorder run.
export CRUMVEX_TEST_BROWSER_LOG=$world/browser.log
probe=$build/probes/shell_open_probe.exe
# Whether, after handing `target` to the shell, the log gains exactly the line `expected`
# (nothing at all when `expected` is empty) and the shell's answer was `want_status`.
shell_hands_over() {
    local target=$1 expected=$2 want_status=$3 status=0
    : >"$CRUMVEX_TEST_BROWSER_LOG"
    wine64 "$probe" "$target" >/dev/null 2>&1 || status=$?
    [ "$status" = "$want_status" ] || return 1
    # The recorder starts after ShellExecuteA returns; give it time, then time to run twice.
    for _ in $(seq 50); do [ -s "$CRUMVEX_TEST_BROWSER_LOG" ] && break; sleep 0.1; done
    sleep 1
    if [ -z "$expected" ]; then
        [ ! -s "$CRUMVEX_TEST_BROWSER_LOG" ]
    else
        [ "$(cat "$CRUMVEX_TEST_BROWSER_LOG")" = "$expected" ]
    fi
}
address='http://example.invalid/x?a=1&b=2'
folder="$world/some folder"
mkdir -p "$folder"
check "an address reaches the recorder once" shell_hands_over "$address" "$address" 0
check "a folder reaches the recorder once" \
    shell_hands_over "$(windows_path "$folder")" "$(windows_path "$folder")" 0
check "a text that is no path is refused" shell_hands_over "no path at all" "" 1

# WinINet through the proxy setting to the presence server.
presence=$world/presence
python3 "$here/presence_server.py" --dir "$presence" --port-file "$world/port" 2>/dev/null &
server_pid=$!
for _ in $(seq 100); do [ -s "$world/port" ] && break; sleep 0.05; done
settings='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'
quietly wine64 reg add "$settings" /v ProxyEnable /t REG_DWORD /d 1 /f
quietly wine64 reg add "$settings" /v ProxyServer /t REG_SZ /d "127.0.0.1:$(cat "$world/port")" /f
fetches_through_proxy() {
    # Windows programs end their printed lines with CR LF.
    wine64 "$build/probes/wininet_probe.exe" 'http://presence.example.invalid/pa?p=2:12345:50' \
        2>/dev/null | tr -d '\r' | grep -qx 'body bytes 43' &&
        head -n1 "$presence/requests.log" | tr -d '\r' |
        grep -qx 'GET http://presence.example.invalid:80/pa?p=2:12345:50 HTTP/1\.[01]'
}
check "WinINet reaches the presence server through the proxy" fetches_through_proxy

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
