#!/usr/bin/env bash
# Fetches the pinned Debian sources of the image libraries that the Windows build compiles
# (cmake/image-library-sources.sha256), checks every file against its SHA-256 and unpacks each
# source package into build/sources/. Files are taken from the pool of the Debian archives that
# apt already knows, with apt's own downloader; apt's configuration is read, never changed.
# A file that is missing, cannot be had or differs from its pin ends the run with its name.
# Usage: fetch-sources.sh [SOURCES_DIR]   (relative to the working directory, or absolute)
# CRUMVEX_SOURCE_PINS and CRUMVEX_DEBIAN_ARCHIVES (archive addresses, space-separated) replace
# the pins file and the archives of apt's sources, for the tests of this script.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
. "$here/image-library-sources.sh"

sources_dir=${1:-$root/build/sources}
# Made absolute here: the unpacking step reads the folder from another working directory.
mkdir -p "$sources_dir"
sources_dir=$(cd "$sources_dir" && pwd)
pins=${CRUMVEX_SOURCE_PINS:-$root/cmake/image-library-sources.sha256}

fail() {
    echo "fetch-sources: $*" >&2
    exit 1
}

[ -f "$pins" ] || fail "no pins file $pins"

archives() {
    if [ -n "${CRUMVEX_DEBIAN_ARCHIVES:-}" ]; then
        printf '%s\n' $CRUMVEX_DEBIAN_ARCHIVES
    else
        # The archives of the machine's apt sources, as apt itself reads them.
        apt-get indextargets --no-release-info --format '$(REPO_URI)' | sort -u
    fi
}

# Downloads one pool file into the sources folder, from the first archive that has it whole.
download() {
    local sum=$1 pool_path=$2 file=$3
    local partial="$sources_dir/.partial-$file" archive tried=()
    while read -r archive; do
        [ -n "$archive" ] || continue
        tried+=("${archive%/}")
        rm -f "$partial"
        # apt drops root to its sandbox user, who cannot write into a root-owned build tree.
        if /usr/lib/apt/apt-helper -o APT::Sandbox::User="$(id -un)" download-file \
            "${archive%/}/$pool_path" "$partial" "SHA256:$sum" >/dev/null 2>&1 &&
            [ "$(sha256sum "$partial" | cut -d' ' -f1)" = "$sum" ]; then
            mv -f "$partial" "$sources_dir/$file"
            return 0
        fi
    done < <(archives)
    rm -f "$partial"
    fail "cannot fetch $file with SHA-256 $sum: not found whole at $pool_path in ${tried[*]:-no archive (apt knows none)}"
}

# Every file first, checked or fetched, so that nothing is unpacked from a partial set.
dscs=()
while read -r sum pool_path; do
    file=$(basename "$pool_path")
    if [ -f "$sources_dir/$file" ]; then
        actual=$(sha256sum "$sources_dir/$file" | cut -d' ' -f1)
        [ "$actual" = "$sum" ] || fail "$sources_dir/$file does not match its pinned SHA-256 in" \
            "$pins (expected $sum, found $actual). It is not the tested source; remove it" \
            "to fetch it again."
    else
        echo "fetch-sources: fetching $file"
        download "$sum" "$pool_path" "$file"
    fi
    case $file in *.dsc) dscs+=("$file:$sum") ;; esac
done < <(crumvex_pinned_files "$pins")
[ ${#dscs[@]} -gt 0 ] || fail "$pins pins no source package (.dsc)"

# Unpacked with Debian's patches, as apt-get source does. The folder records the .dsc it came
# from, so a folder of another version or of an unchecked fetch is unpacked again.
for entry in "${dscs[@]}"; do
    dsc=${entry%%:*} sum=${entry#*:}
    folder="$sources_dir/$(crumvex_source_folder "$dsc")"
    [ "$(cat "$folder/.crumvex-dsc-sha256" 2>/dev/null)" = "$sum" ] && continue
    echo "fetch-sources: unpacking $dsc"
    rm -rf "$folder" "$folder.unpacking"
    # The files were checked above; dpkg-source checks them against the .dsc once more.
    if ! log=$(cd "$sources_dir" && dpkg-source -x "$dsc" "$folder.unpacking" 2>&1); then
        rm -rf "$folder.unpacking"
        fail "cannot unpack $sources_dir/$dsc: $log"
    fi
    echo "$sum" >"$folder.unpacking/.crumvex-dsc-sha256"
    mv -T "$folder.unpacking" "$folder"
done
