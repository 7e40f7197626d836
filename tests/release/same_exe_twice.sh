#!/usr/bin/env bash
# Two builds of one commit give the same crumvex.exe: the release build of scripts/package.sh
# (build/release/build) and a second one in a folder of another name, so that a time of the day
# or a folder name that gets into the program shows as a difference. The second folder is kept
# between runs, so that only what changed is built again.
# Usage: same_exe_twice.sh (after scripts/package.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
first=build/release/build/app/crumvex.exe
second_build=build/release-again/a-build-folder-of-another-name
[ -f "$first" ] || { echo "same_exe_twice: no $first: run scripts/package.sh first" >&2; exit 1; }

SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH TZ=UTC
cmake --preset release -B "$second_build" >/dev/null
cmake --build "$second_build" --target crumvex
one=$(sha256sum "$first" | cut -d' ' -f1)
two=$(sha256sum "$second_build/app/crumvex.exe" | cut -d' ' -f1)
echo "same_exe_twice: $one  $first"
echo "same_exe_twice: $two  $second_build/app/crumvex.exe"
if [ "$one" != "$two" ]; then
    echo "same_exe_twice: the two builds differ" >&2
    cmp -l "$first" "$second_build/app/crumvex.exe" | head -n 20 >&2 || true
    exit 1
fi
