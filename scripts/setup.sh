#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine, and fetches the pinned Debian
# sources of the image libraries that the Windows build compiles itself. Safe to run again: it
# only installs what is missing and fetches what is not there yet. It changes no configuration
# of the machine: apt's sources are read, never written.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
sources_dir="$root/build/sources"

packages=(
    # build tools
    cmake ninja-build ccache g++ clang libclang-rt-14-dev python3 dpkg-dev nasm
    # the house style: layout and naming checks
    clang-format clang-tidy git
    # native unit tests and the image libraries
    googletest libgtest-dev libgmock-dev libjpeg62-turbo-dev libgif-dev
    # the Windows cross compiler
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev mingw-w64-tools
    # running and testing the program
    wine wine64 fonts-wine fonts-wqy-microhei xvfb xauth x11-utils imagemagick
    # the pictures of the README: a real click on the tray icon in the taskbar
    xdotool
    # the faces of the forms: 宋体 and 隶书 with SimSun's and LiSu's advance widths
    fonts-arphic-gbsn00lp fonts-arphic-gkai00mp
    # the zh_CN.UTF-8 locale that Wine needs for Chinese file names (compiled into build/)
    locales
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

# The Debian sources of libjpeg-turbo and giflib, at the pinned versions and checked against
# their SHA-256 sums, before anything is built.
"$root/scripts/fetch-sources.sh" "$sources_dir"
