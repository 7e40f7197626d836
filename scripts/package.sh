#!/usr/bin/env bash
# Builds the Windows program as users get it and packs it: build/release/Crumvex-VERSION-win64.zip
# with crumvex.exe, the user guide as a GBK text with CRLF line ends (使用说明.txt, what Notepad
# on a Chinese Windows reads) and the licences of the libraries inside the program, and
# build/release/SHA256SUMS beside it. Needs the cross compiler and the packages scripts/setup.sh
# installs, not Wine; the pinned sources are fetched when missing. Two runs on one commit give the
# same crumvex.exe, wherever the tree lies.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. scripts/image-library-sources.sh

# The sources are checked again before anything is built: a file altered since set-up stops here.
scripts/fetch-sources.sh build/sources

# One date for everything that would write the time of the day: the commit's.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH TZ=UTC

release=$root/build/release
build=$release/build
cmake --preset release >/dev/null
cmake --build --preset release
version=$(cat "$build/version.txt")
name=Crumvex-$version-win64
exe=$build/app/crumvex.exe

python3 scripts/check_release_exe.py "$exe" "$version" "$root" "$build"
python3 tests/release/check_imports.py "$exe"

# Only this version's package stays: the tests and the screenshot take the one zip they find.
stage=$release/$name
rm -rf "$release"/Crumvex-*-win64 "$release"/Crumvex-*-win64.zip
mkdir -p "$stage"
cp "$exe" "$stage/crumvex.exe"

# Notepad of a Chinese Windows reads a text without a byte-order mark as GBK, and shows it
# without word wrap: the guide goes in as plain text in lines that fit its window, checked as
# users will open it.
status=0
python3 scripts/guide_as_text.py "docs/使用说明.md" "$stage/使用说明.txt" || status=$?
if [ $status -eq 3 ]; then
    echo "package: docs/使用说明.md holds a character that GBK lacks" >&2
    exit 1
elif [ $status -ne 0 ]; then
    exit 1
fi
python3 tests/release/check_guide_text.py "$stage/使用说明.txt"

# The licences of what crumvex.exe contains besides our own code, from the checked sources.
notices() {
    local folder
    echo "crumvex.exe contains code of the libraries below, under the licences that follow."
    echo
    while read -r _ pool_path; do
        case $pool_path in *.dsc) ;; *) continue ;; esac
        folder=build/sources/$(crumvex_source_folder "$(basename "$pool_path")")
        case $folder in
        *libjpeg-turbo-*) set -- LICENSE.md README.ijg ;;
        *giflib-*) set -- COPYING ;;
        *) set -- ;;
        esac
        for file in "$@"; do
            echo "==== $(basename "$folder"): $file"
            echo
            cat "$folder/$file"
            echo
        done
    done < <(crumvex_pinned_files cmake/image-library-sources.sha256)
    # The MinGW-w64 runtime and its threads library are linked in statically as well.
    echo "==== MinGW-w64 runtime (Debian's copyright file of mingw-w64)"
    echo
    cat /usr/share/doc/mingw-w64-common/copyright
}
# UTF-8 (the licences name people with accents), marked as such for Notepad by a byte-order mark.
{ printf '\xef\xbb\xbf'; notices | sed 's/$/\r/'; } >"$stage/THIRD-PARTY-NOTICES.txt"

python3 scripts/pack_zip.py "$stage" "$release/$name.zip"
(cd "$release" && sha256sum "$name.zip" >SHA256SUMS)
echo "package: $release/$name.zip"
echo "package: $release/SHA256SUMS"
(cd "$stage" && sha256sum crumvex.exe)
