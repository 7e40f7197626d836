#!/usr/bin/env bash
# Builds everything and runs every test, in stages: the set-up, the native unit tests (with
# AddressSanitizer and UndefinedBehaviorSanitizer), short fuzz runs, the Windows tests (the
# toolkit's error paths, the end-to-end suites under Wine in Xvfb), the release package and its
# second build, clang-tidy's check of the product's sources as the release compiles them, and the
# packaged program under Wine. Each stage says when it starts and how it ended, with the
# failing tests' own output; the full logs are in build/logs/. The verdict comes last: a line
# per stage, the total time, and "N passed, N failed" counted in stages. The exit status is 0
# only when every stage passed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
logs=$root/build/logs
mkdir -p "$logs"
rm -f "$logs"/*.log "$logs"/*.xml "$logs"/*.result "$logs"/*.built "$logs"/*.unbuilt

# Every build goes through ccache, with its cache in the build tree (so a clean clone works and
# nothing outside the tree is written). Paths are hashed relative to the tree, so the release
# built again in a folder of another name comes from the cache, as the same bytes. The test
# code's precompiled headers are cached too (ccache asks to be told that they are in use).
export CCACHE_DIR=${CCACHE_DIR:-$root/build/ccache}
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
jobs=$(nproc)

began=$(date +%s)

# stage NAME COMMAND...: runs COMMAND with its output in build/logs/NAME.log and records the
# outcome in build/logs/NAME.result. A failure shows the failed tests' own output (from the
# JUnit reports the stage wrote as build/logs/NAME*.xml) or else the end of the log.
stage() {
    local name=$1 log=$logs/$1.log start status verdict seconds
    shift
    echo "== $name: started"
    start=$(date +%s)
    "$@" >"$log" 2>&1
    status=$?
    seconds=$(($(date +%s) - start))
    verdict=passed
    [ $status -eq 0 ] || verdict=failed
    {
        echo "== $name: $verdict in ${seconds} s"
        if [ $status -ne 0 ]; then
            local reports=("$logs/$name"*.xml) failures=""
            # Read whole before it is looked at: a reader that stops at the first line would end
            # the writer early, and under pipefail that reads as no output.
            if [ -e "${reports[0]}" ]; then
                failures=$(python3 scripts/failed-tests.py "$log" "${reports[@]}")
            fi
            if [ -n "$failures" ]; then
                echo "$failures"
            else
                echo "---- the end of its log:"
                tail -n 40 "$log"
            fi
            echo "---- the full log: build/logs/$name.log"
        fi
    } >"$log.summary"
    # One write, so that the lines of stages that end together do not mix.
    cat "$log.summary"
    rm -f "$log.summary"
    echo "$verdict $seconds" >"$logs/$name.result"
    return $status
}

# build_and_test PRESET [TESTS_AT_ONCE]: configures, builds and runs the preset's tests, as many
# at a time as there are cores unless told otherwise. Whether the build is there shows as
# build/logs/PRESET.built or PRESET.unbuilt, for the stages that wait for it.
build_and_test() {
    local preset=$1 at_once=${2:-$jobs}
    if cmake --preset "$preset" && cmake --build --preset "$preset"; then
        touch "$logs/$preset.built"
    else
        touch "$logs/$preset.unbuilt"
        return 1
    fi
    ctest --preset "$preset" -j "$at_once" --output-junit "$logs/$preset.xml"
}

# The release: the package, and the same crumvex.exe from a second build folder.
release() {
    scripts/package.sh && tests/release/same_exe_twice.sh
}

# clang-tidy's check of the product's sources, as the release build compiles them (the same
# sources as the win64 build's, and built before it in this lane): so it runs while the other
# lane still builds or tests, not after.
style() {
    [ -e build/release/build/compile_commands.json ] || { echo "style: no release build"; return 1; }
    python3 tests/style/run_tidy.py build/release/build
}

# The packaged program under Wine from a folder of its own, which needs the end-to-end driver of
# the win64 build.
packaged() {
    echo "packaged: waiting for the win64 build"
    while [ ! -e "$logs/win64.built" ] && [ ! -e "$logs/win64.unbuilt" ]; do sleep 1; done
    [ -e "$logs/win64.built" ] || { echo "packaged: no win64 build, no end-to-end driver"; return 1; }
    tests/release/packaged_program_test.sh
}

# Two lanes side by side, so that one's single-threaded steps (configuring, linking, a test that
# waits for Wine) leave the cores to the other: the native tests then the Windows build and its
# tests; the fuzz runs, the release, then (only once the release is made, so that neither meets
# an earlier build's files) the style check and the packaged program.
stages=(setup native fuzz win64 release style packaged)
if stage setup scripts/setup.sh; then
    # A Windows suite waits for the program much of its time: one more than the cores keeps
    # them busy.
    { stage native build_and_test native; stage win64 build_and_test win64 $((jobs + 1)); } &
    first=$!
    {
        stage fuzz build_and_test fuzz
        stage release release && { stage style style; stage packaged packaged; }
    } &
    second=$!
    wait $first $second
fi

echo "== verdict"
passed=0 failed=0
for name in "${stages[@]}"; do
    read -r verdict seconds 2>/dev/null <"$logs/$name.result" || verdict="not run" seconds=0
    printf '%-8s %-7s %5d s\n' "$name" "$verdict" "$seconds"
    if [ "$verdict" = passed ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "total $(($(date +%s) - began)) s"
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
