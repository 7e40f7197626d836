#!/usr/bin/env bash
# Makes the pictures of the README under docs/: the program under Wine, in the scenes of the
# driver's PicturesForDocs suite, saved as PNG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build-win64.sh"
build=$root/build/win64
out=$(mktemp -d)
export CRUMVEX_E2E_PICTURES="Z:${out//\//\\}"
"$root/tests/e2e/run-suite.sh" PicturesForDocs "$build/tests/e2e/crumvex_e2e.exe" \
    "$build/app/crumvex.exe" "$build/tests/e2e/wine/prefix"
mkdir -p "$root/docs"
for picture in "$out"/*.bmp; do
    name=$(basename "$picture" .bmp)
    convert "$picture" "$root/docs/$name.png"
    echo "make-screenshots: docs/$name.png"
done
rm -rf "$out"
