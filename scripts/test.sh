#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests (with AddressSanitizer and
# UndefinedBehaviorSanitizer), short fuzz runs, the end-to-end suite under Wine in Xvfb, then the
# release package and its checks.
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

# The release: the package, the same crumvex.exe from a second build folder, and the packaged
# program under Wine from a folder of its own.
echo "== release"
if scripts/package.sh; then
    tests/release/same_exe_twice.sh || status=1
    tests/release/packaged_program_test.sh || status=1
else
    status=1
fi
exit $status
