#!/usr/bin/env bash
# Times the picture decoders on hostile files and on a normal 1080p JPEG and 100-frame GIF:
# natively (a plain release build) and as a Windows console program under Wine, beside
# ImageMagick. Writes build/picture-bench/results.md. Usage: benchmark-pictures.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$root/build/picture-bench
cd "$root"
cmake -S . -B "$work/native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/native" --target picture_benchmark -j2
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target picture_benchmark -j2
python3 tests/benchmarks/picture/run_benchmark.py \
    "$work/native/tests/benchmarks/picture/picture_benchmark" \
    "$root/build/win64/tests/benchmarks/picture/picture_benchmark.exe" "$work" "${1:-3}"
