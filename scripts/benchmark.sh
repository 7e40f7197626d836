#!/usr/bin/env bash
# Measures the real program under Wine: a soak run of 10,000 cleaning cycles, what one cycle
# costs, what the skin costs at start-up, and the CPU the About window takes. Each measurement
# runs in its own suite world (tests/e2e/run-suite.sh); the numbers go to
# build/benchmarks/results.txt. Takes a few minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build-win64.sh"
build=$root/build/win64
results=$root/build/benchmarks/results.txt
mkdir -p "$(dirname "$results")"
: >"$results"
export CRUMVEX_E2E_RESULTS="Z:${results//\//\\}"
export CRUMVEX_E2E_TIMEOUT=3600
for benchmark in ${*:-CycleCost SkinStartUp AboutCpu Soak}; do
    "$root/tests/e2e/run-suite.sh" "$benchmark" "$build/tests/e2e/crumvex_benchmarks.exe" \
        "$build/app/crumvex.exe" "$build/tests/e2e/wine/prefix"
done
echo "benchmark: results in $results"
