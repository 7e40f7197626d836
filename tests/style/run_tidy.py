#!/usr/bin/env python3
"""Runs clang-tidy with the project's .clang-tidy over the product's sources, as the Windows
build compiles them.

    run_tidy.py BUILD_DIR [--fix] [FILE...]

BUILD_DIR is the win64 build, whose compile_commands.json names every source of the program
and the skin kit. clang cannot take GCC's GBK execution character set, nor find MinGW's C++
headers by itself: the commands are adapted into BUILD_DIR/tidy/compile_commands.json first.
Without FILEs it checks every source under the product's folders; it fails on any finding.
"""

import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
PRODUCT = ("app", "about", "cleaning", "skin", "ids", "resources", "toolkit", "skinkit", "common")
MINGW_GCC = Path("/usr/lib/gcc/x86_64-w64-mingw32/12-posix")
DROPPED = ("-fexec-charset=", "-finput-charset=")


def adapted(entry):
    arguments = entry["command"].split()
    arguments = [a for a in arguments if not a.startswith(DROPPED)]
    extra = ["--target=x86_64-w64-mingw32", "-Wno-unknown-warning-option"]
    for include in ("include/c++", "include/c++/x86_64-w64-mingw32", "include/c++/backward"):
        extra += ["-isystem", str(MINGW_GCC / include)]
    arguments[1:1] = extra
    return {**entry, "command": " ".join(arguments)}


def product_source(path):
    relative = Path(path).resolve().relative_to(ROOT) if Path(path).resolve().is_relative_to(ROOT) else None
    return relative is not None and relative.parts[0] in PRODUCT and relative.suffix == ".cpp"


def main():
    arguments = sys.argv[1:]
    if not arguments:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = Path(arguments.pop(0))
    fix = "--fix" in arguments
    files = [a for a in arguments if a != "--fix"]
    entries = json.loads((build / "compile_commands.json").read_text())
    tidy_dir = build / "tidy"
    tidy_dir.mkdir(exist_ok=True)
    (tidy_dir / "compile_commands.json").write_text(json.dumps([adapted(e) for e in entries]))
    if not files:
        files = sorted({e["file"] for e in entries if product_source(e["file"])})
    command = ["clang-tidy", "-p", str(tidy_dir), "--quiet"] + (["--fix"] if fix else [])

    def run(file):
        done = subprocess.run(command + [file], capture_output=True, text=True)
        return file, done.returncode, done.stdout

    failed = 0
    jobs = 1 if fix else max(1, os.cpu_count() or 1)
    with ThreadPoolExecutor(jobs) as pool:
        for file, code, output in pool.map(run, files):
            if code != 0:
                failed += 1
                print(output.strip())
    print(f"run_tidy: {len(files)} files, {failed} with findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
