#!/usr/bin/env bash
# Creates a Wine prefix for the program: 64-bit, the Chinese code page, the faces its forms name
# (宋体 and 隶书) and a CJK face for the platform's own texts, and a virtual desktop with title
# bars and a taskbar.
# Usage: make-wine-prefix.sh PREFIX HOME_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

prefix=$1 home=$2
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
crumvex_wine_env "$prefix" "$home"

crumvex_wine wineboot -i >/dev/null 2>&1
wineserver -w
# Debian's Wine does not find its own fonts; the title-bar buttons need Marlett.
cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"

# The forms' 宋体 and 隶书 drawn by the Debian faces with the same advance widths (SimSun's and
# LiSu's, 14-pixel cells and all); the faces of the platform's own texts (title bars, menus,
# message boxes) by a sans face, as a typewriter-like Song face there looks like no Windows.
song="AR PL SungtiL GB"
clerical="AR PL KaitiM GB"
ui="WenQuanYi Micro Hei"
reg=$(mktemp --suffix=.reg)
cat >"$reg.utf8" <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"宋体"="$song"
"新宋体"="$song"
"隶书"="$clerical"
"LiSu"="$clerical"
"SimSun"="$ui"
"NSimSun"="$ui"
"MS Shell Dlg"="$ui"
"MS Shell Dlg 2"="$ui"
"Tahoma"="$ui"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"Default"="1024x768"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops\\Default]
"EnableShell"=dword:00000001

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
# regedit reads non-ASCII names from a UTF-16 file with a byte-order mark.
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$reg.utf8"; } >"$reg"
crumvex_wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1
wineserver -w
rm -f "$reg" "$reg.utf8"
