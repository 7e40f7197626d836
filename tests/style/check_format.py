#!/usr/bin/env python3
"""Checks that every C and C++ file git tracks is laid out as .clang-format says.

    check_format.py ROOT

Prints clang-format's own complaints and fails when there are any; `clang-format -i` on the
files it names puts them right.
"""

import subprocess
import sys
from pathlib import Path

SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")


def main(root):
    tracked = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True,
                             capture_output=True, text=True).stdout.split("\0")
    sources = [name for name in tracked if name.endswith(SUFFIXES)]
    result = subprocess.run(["clang-format", "--dry-run", "-Werror", *sources], cwd=root,
                            capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stderr, end="")
        print(f"check_format: not as .clang-format lays it out (clang-format -i puts it right)")
        return 1
    print(f"check_format: {len(sources)} files as .clang-format lays them out")
    return 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parents[2]))
