#!/usr/bin/env bash
# Measures the real program under Wine beside a bare Win32 program of the same window (the
# floor, tests/e2e/benchmarks/floor/), each measure in interleaved pairs in one run: start-up,
# private memory when idle, the About window's CPU, a cleaning cycle with nothing to delete;
# then picture decoding beside ImageMagick, a cycle deleting 10,000 files, the skin's share of
# start-up, a soak run of 10,000 cycles and the window's answers during a cycle over 100,000
# files. Prints the table of every row (min / median / max over the pairs, and the goal beside
# it); the raw lines go to build/benchmarks/results.txt. Benchmarks are a record: nothing here
# fails on a time. Takes about fifteen minutes.
# Usage: benchmark.sh [SUITE...]   (AgainstTheFloor Pictures CycleCost SkinStartUp Soak Bounds
# Responsiveness MemorySoak; MemorySoak takes CRUMVEX_SOAK_MINUTES, 30 unless set, and runs only
# when named)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build-win64.sh"
build=$root/build/win64
results=$root/build/benchmarks/results.txt
mkdir -p "$(dirname "$results")"
: >"$results"
export CRUMVEX_E2E_RESULTS="Z:${results//\//\\}"
export CRUMVEX_E2E_TIMEOUT=3600
pairs=7
for benchmark in ${*:-AgainstTheFloor Pictures CycleCost SkinStartUp Soak Bounds Responsiveness}; do
    if [ "$benchmark" = Pictures ]; then
        "$root/scripts/benchmark-pictures.sh" "$pairs" >/dev/null
        cat "$root/build/picture-bench/rows.txt" >>"$results"
        continue
    fi
    "$root/tests/e2e/run-suite.sh" "$benchmark" "$build/tests/e2e/crumvex_benchmarks.exe" \
        "$build/app/crumvex.exe" "$build/tests/e2e/wine/prefix"
done

echo
echo "| measure | goal | min | median | max | pairs | unit |"
echo "| --- | --- | ---: | ---: | ---: | ---: | --- |"
{ grep '^row|' "$results" || true; } | while IFS='|' read -r _ measure goal low middle high count unit; do
    echo "| $measure | ${goal:-} | $low | $middle | $high | $count | $unit |"
done
{ grep -v '^row|' "$results" || true; } | sed 's/^/    /'
echo "benchmark: results in $results"
