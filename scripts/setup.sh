#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian machine, and fetches the Debian sources
# of the image libraries that the Windows build compiles itself. Safe to run again: it only
# installs what is missing and fetches what is not there yet.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
sources_dir="$root/build/sources"

packages=(
    # build tools
    cmake ninja-build g++ clang libclang-rt-14-dev python3 dpkg-dev nasm
    # the house style: layout and naming checks
    clang-format clang-tidy git
    # native unit tests and the image libraries
    googletest libgtest-dev libgmock-dev libjpeg62-turbo-dev libgif-dev
    # the Windows cross compiler
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev mingw-w64-tools
    # running and testing the program
    wine wine64 fonts-wine fonts-wqy-microhei xvfb xauth x11-utils imagemagick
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

has_deb_src() {
    grep -rhsqE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

updated=no
if ! has_deb_src; then
    # Mirror the binary package sources as source package sources.
    tmp=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        grep -q 'debian' "$f" || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$f" >>"$tmp"
        echo >>"$tmp"
    done
    if [ -s "$tmp" ]; then
        as_root install -m 644 "$tmp" /etc/apt/sources.list.d/crumvex-deb-src.sources
    elif [ -f /etc/apt/sources.list ]; then
        sed -nE 's/^deb (.*debian.*)/deb-src \1/p' /etc/apt/sources.list >"$tmp"
        as_root install -m 644 "$tmp" /etc/apt/sources.list.d/crumvex-deb-src.list
    fi
    rm -f "$tmp"
    as_root apt-get update -qq
    updated=yes
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    [ "$updated" = yes ] || as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

# Debian source packages built by the Windows build (libjpeg through libjpeg-turbo, and giflib).
mkdir -p "$sources_dir"
for pkg in libjpeg-turbo giflib; do
    if ! compgen -G "$sources_dir/$pkg-[0-9]*/" >/dev/null; then
        echo "setup: fetching the Debian source of $pkg"
        (cd "$sources_dir" && apt-get source -qq "$pkg" >/dev/null 2>&1)
    fi
done
