#!/usr/bin/env bash
# The packaged crumvex.exe under Wine, as a user gets it: taken out of the zip and started by the
# end-to-end driver from a folder that holds nothing else. Its file carries its icon, manifest
# and version, its main window opens in its place, and the close box ends it with exit code 0.
# Usage: packaged_program_test.sh (after scripts/package.sh and the win64 build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
e2e=$root/build/win64/tests/e2e
zip=$(ls "$root"/build/release/Crumvex-*-win64.zip)
unpacked=$(mktemp -d "${TMPDIR:-/tmp}/crumvex-package-XXXXXX")
trap 'rm -rf "$unpacked"' EXIT
python3 -m zipfile -e "$zip" "$unpacked"

status=0
"$root/tests/e2e/run-suite.sh" ProgramFile "$e2e/crumvex_e2e.exe" "$unpacked/crumvex.exe" \
    "$e2e/wine/prefix" || status=1
"$root/tests/e2e/run-suite.sh" MainWindow "$e2e/crumvex_e2e.exe" "$unpacked/crumvex.exe" \
    "$e2e/wine/prefix" \
    --gtest_filter='MainWindow.OpensCentredWithItsCaptionSizeAndBorder:MainWindow.CloseBoxEndsTheProgramWithExitCodeZero' ||
    status=1
exit $status
