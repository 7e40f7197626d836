#!/usr/bin/env bash
# Sets up what is missing and builds the Windows side (crumvex.exe, skin.dll, the test driver):
# what run.sh, benchmark.sh and make-screenshots.sh start with. Arguments go to the build,
# e.g. --target crumvex.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/setup.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 "$@"
