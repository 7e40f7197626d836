#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests (with AddressSanitizer and
# UndefinedBehaviorSanitizer), short fuzz runs, then the end-to-end suite under Wine in Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/setup.sh

status=0
for preset in native fuzz win64; do
    echo "== $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset" || status=1
done
exit $status
