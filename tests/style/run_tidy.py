#!/usr/bin/env python3
"""Runs clang-tidy with the project's .clang-tidy over the product's sources, as a Windows
build compiles them.

    run_tidy.py BUILD_DIR [--fix] [FILE...]

BUILD_DIR is a Windows build (scripts/test.sh checks the release build, build/release/build),
whose compile_commands.json names every source of the program and the skin kit. clang cannot take GCC's GBK execution character set, nor find MinGW's C++
headers by itself: the commands are adapted into BUILD_DIR/tidy/compile_commands.json first.
Without FILEs it checks every source under the product's folders; it fails on any finding.

A clean result is remembered in BUILD_DIR/tidy/clean/, under a key made of everything the
result depends on: clang-tidy's version, .clang-tidy, the file's compile command and the
contents of the file and of every header the build found it to include (ninja's record of the
dependencies). So once a build is present, only what changed is checked again; a file whose
headers the build does not know yet is always checked.
"""

import hashlib
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from functools import cache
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


def included_headers(build):
    """Every object's headers as ninja recorded them, by the object's path in the build."""
    done = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], capture_output=True, text=True)
    headers, current = {}, None
    for line in done.stdout.splitlines():
        if line and not line[0].isspace():
            current = line.split(":", 1)[0]
            headers[current] = [] if "(VALID)" in line else None
        elif line.strip() and current is not None and headers[current] is not None:
            headers[current].append(line.strip())
    return headers


@cache
def content_digest(path):
    try:
        return hashlib.sha256(Path(path).read_bytes()).hexdigest()
    except OSError:
        return "missing"


def object_file(entry):
    arguments = entry["command"].split()
    return arguments[arguments.index("-o") + 1] if "-o" in arguments else None


def result_keys(build, entries, tidy_config):
    """The key of each file's result, or None where the build does not know its headers."""
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
    common = hashlib.sha256((version + content_digest(tidy_config)).encode()).hexdigest()
    headers = included_headers(build)
    keys = {}
    for entry in entries:
        included = headers.get(object_file(entry))
        if included is None:
            continue
        digest = hashlib.sha256((common + entry["command"]).encode())
        for path in [entry["file"]] + sorted(included):
            absolute = Path(entry["directory"], path)
            digest.update(f"{absolute}={content_digest(absolute)};".encode())
        keys[entry["file"]] = digest.hexdigest()
    return keys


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
    adapted_entries = [adapted(e) for e in entries]
    (tidy_dir / "compile_commands.json").write_text(json.dumps(adapted_entries))
    if not files:
        files = sorted({e["file"] for e in entries if product_source(e["file"])})
    command = ["clang-tidy", "-p", str(tidy_dir), "--quiet"] + (["--fix"] if fix else [])
    clean_dir = tidy_dir / "clean"
    clean_dir.mkdir(exist_ok=True)
    keys = {} if fix else result_keys(build, adapted_entries, ROOT / ".clang-tidy")
    remembered = {f for f in files if f in keys and (clean_dir / keys[f]).exists()}

    def run(file):
        if file in remembered:
            return file, 0, ""
        done = subprocess.run(command + [file], capture_output=True, text=True)
        if done.returncode == 0 and file in keys:
            (clean_dir / keys[file]).write_text(file + "\n")
        return file, done.returncode, done.stdout

    failed = 0
    jobs = 1 if fix else max(1, os.cpu_count() or 1)
    with ThreadPoolExecutor(jobs) as pool:
        for file, code, output in pool.map(run, files):
            if code != 0:
                failed += 1
                print(output.strip())
    print(f"run_tidy: {len(files)} files ({len(remembered)} unchanged since a clean check), "
          f"{failed} with findings")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
