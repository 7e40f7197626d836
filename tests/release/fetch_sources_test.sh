#!/usr/bin/env bash
# scripts/fetch-sources.sh against an archive of its own on 127.0.0.1: a small Debian source
# package laid out in a pool, pinned like the image libraries. The pinned files are fetched,
# checked and unpacked once, into a folder named absolute or relative; a file altered on disk or in the archive, or missing from it, ends
# the run with the file's name and leaves nothing unpacked from it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fetch=$root/scripts/fetch-sources.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/crumvex-fetch-test-XXXXXX")
cleanup() {
    [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The source package: an upstream tarball, Debian's part and the .dsc, as dpkg-source makes them.
pool=$work/archive/pool/main/s/sample
mkdir -p "$pool" "$work/package/sample-1.2/debian/source"
echo "sample library" >"$work/package/sample-1.2/sample.c"
(cd "$work/package" && tar -czf sample_1.2.orig.tar.gz sample-1.2)
cat >"$work/package/sample-1.2/debian/control" <<'EOF'
Source: sample
Maintainer: Crumvex tests <tests@example.com>

Package: sample
Architecture: all
Description: a sample
 for the tests of fetch-sources.sh
EOF
cat >"$work/package/sample-1.2/debian/changelog" <<'EOF'
sample (1.2-3) unstable; urgency=medium

  * For the tests.

 -- Crumvex tests <tests@example.com>  Thu, 01 Jan 2026 00:00:00 +0000
EOF
echo "3.0 (quilt)" >"$work/package/sample-1.2/debian/source/format"
(cd "$work/package" && dpkg-source -b sample-1.2 >/dev/null 2>&1)
cp "$work/package"/sample_1.2* "$pool/"

pins=$work/pins.sha256
{
    echo "# the sample's files"
    for file in sample_1.2-3.dsc sample_1.2.orig.tar.gz sample_1.2-3.debian.tar.xz; do
        echo "$(sha256sum "$pool/$file" | cut -d' ' -f1)  pool/main/s/sample/$file"
    done
} >"$pins"

python3 -m http.server --bind 127.0.0.1 0 --directory "$work/archive" >"$work/server.log" 2>&1 &
server_pid=$!
# Its first line says its port; a busy machine may take long to start Python (a minute at most).
for _ in $(seq 1200); do
    port=$(sed -nE 's/.*port ([0-9]+).*/\1/p' "$work/server.log" | head -n1)
    [ -n "$port" ] && break
    sleep 0.05
done
[ -n "$port" ] || { echo "FAIL: the local archive did not start" >&2; exit 1; }
export CRUMVEX_SOURCE_PINS=$pins
# A first archive without the pool, as apt may know several: the next one is tried.
export CRUMVEX_DEBIAN_ARCHIVES="http://127.0.0.1:$port/nothing-here/ http://127.0.0.1:$port/"

run_fetch() {
    local dest=$1
    set +e
    "$fetch" "$dest" >"$work/out" 2>"$work/err"
    status=$?
    set -e
}

# 1. Everything is fetched, checked and unpacked with Debian's part.
dest=$work/sources
run_fetch "$dest"
[ "$status" -eq 0 ] || fail "the pinned files were not fetched: $(cat "$work/err")"
[ -f "$dest/sample-1.2/sample.c" ] || fail "the source was not unpacked into sample-1.2"
[ -f "$dest/sample-1.2/debian/changelog" ] || fail "Debian's part was not unpacked"
[ -z "$(ls -A "$dest" | grep -v -e '^sample' || true)" ] || fail "fetching left other files"

# 2. A second run fetches and unpacks nothing.
run_fetch "$dest"
[ "$status" -eq 0 ] && [ ! -s "$work/out" ] || fail "a second run did work again: $(cat "$work/out")"

# 2b. A folder named relative to the working directory, as scripts/package.sh names it: fetched
# and unpacked there just the same.
mkdir -p "$work/cwd"
cd "$work/cwd"
run_fetch relative/sources
cd "$root"
[ "$status" -eq 0 ] || fail "a relative folder was not fetched into: $(cat "$work/err")"
[ -f "$work/cwd/relative/sources/sample-1.2/sample.c" ] ||
    fail "a relative folder was not unpacked into"
[ -f "$work/cwd/relative/sources/sample-1.2/debian/changelog" ] ||
    fail "Debian's part was not unpacked into a relative folder"

# 3. One byte changed in a fetched tarball: the run fails and names the file.
printf '\x00' | dd of="$dest/sample_1.2.orig.tar.gz" bs=1 seek=100 conv=notrunc 2>/dev/null
run_fetch "$dest"
[ "$status" -ne 0 ] || fail "an altered tarball on disk was accepted"
grep -q "sample_1.2.orig.tar.gz does not match its pinned SHA-256" "$work/err" ||
    fail "the altered tarball is not named: $(cat "$work/err")"

# 4. The archive serves an altered file: nothing is unpacked and the file is not kept.
dest=$work/sources-from-altered-archive
cp "$pool/sample_1.2-3.debian.tar.xz" "$work/debian.tar.xz.good"
printf 'x' | dd of="$pool/sample_1.2-3.debian.tar.xz" bs=1 seek=50 conv=notrunc 2>/dev/null
run_fetch "$dest"
[ "$status" -ne 0 ] || fail "an altered file from the archive was accepted"
grep -q "cannot fetch sample_1.2-3.debian.tar.xz" "$work/err" ||
    fail "the altered file from the archive is not named: $(cat "$work/err")"
[ ! -e "$dest/sample_1.2-3.debian.tar.xz" ] || fail "the altered file was kept"
[ ! -e "$dest/sample-1.2" ] || fail "a source was unpacked from an altered set"
cp "$work/debian.tar.xz.good" "$pool/sample_1.2-3.debian.tar.xz"

# 5. A file the archive does not have: the run fails and names it.
dest=$work/sources-missing
mv "$pool/sample_1.2.orig.tar.gz" "$work/"
run_fetch "$dest"
[ "$status" -ne 0 ] || fail "a missing tarball was not noticed"
grep -q "cannot fetch sample_1.2.orig.tar.gz" "$work/err" ||
    fail "the missing tarball is not named: $(cat "$work/err")"
[ ! -e "$dest/sample-1.2" ] || fail "a source was unpacked from a partial set"

[ "$failures" -eq 0 ] || exit 1
echo "fetch-sources: fetched, checked, unpacked once; altered and missing files named"
