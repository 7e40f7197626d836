#!/usr/bin/env python3
"""Checks the arrows between the program's parts, and that only its Win32 layer includes the
Windows headers.

    check_layering.py ROOT

Every source file under the parts below belongs to the part whose folder holds it (the deepest
one named). A part may include its own headers and those of the parts listed beside it; an
include of any other part is an arrow running the wrong way. The Windows headers may be
included only by the parts that say so. The build enforces the same through the headers each
target can see; this check also covers what the build cannot: the Windows headers, and the
parts of the toolkit that share one include path.
"""

import re
import sys
from pathlib import Path

# part: (the parts it may include, whether it may include the Windows headers)
PARTS = {
    "app": ({"app", "about", "cleaning", "skin", "ids", "resources", "toolkit"}, False),
    "about": ({"about", "ids", "toolkit"}, False),
    "cleaning": ({"cleaning", "ids", "toolkit"}, False),
    "skin": ({"skin", "resources", "toolkit"}, False),
    "ids": ({"ids", "toolkit"}, False),
    "resources": ({"resources", "toolkit"}, False),
    "toolkit": ({"toolkit", "toolkit/internal", "common"}, False),
    # The toolkit's own helpers: the Win32 layer's portable rules, seen by no part of the program.
    "toolkit/internal": ({"toolkit/internal", "toolkit", "common"}, False),
    "toolkit/picture": ({"toolkit/picture", "toolkit", "common"}, False),
    "toolkit/win32": (
        {"toolkit/win32", "toolkit/internal", "toolkit/picture", "toolkit", "common"},
        True,
    ),
    "common": ({"common"}, True),
    "skinkit/format": ({"skinkit/format", "common"}, False),
    "skinkit/dll": ({"skinkit/dll", "skinkit/format", "common"}, True),
    "skinkit/preview": ({"skinkit/preview", "skinkit/format", "toolkit", "common"}, True),
}

WINDOWS_HEADERS = {
    "windows.h", "windowsx.h", "winbase.h", "winuser.h", "wingdi.h", "winreg.h", "winver.h",
    "wininet.h", "winnt.h", "shellapi.h", "shlobj.h", "shlwapi.h", "knownfolders.h", "ole2.h",
    "oleauto.h", "objbase.h", "unknwn.h", "commctrl.h", "uxtheme.h", "psapi.h", "tlhelp32.h",
    "wrl.h", "wrl/client.h", "combaseapi.h", "oaidl.h",
}

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".c"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def part_of(relative_path):
    """The deepest part whose folder holds the path, or None."""
    found = None
    for part in PARTS:
        if relative_path == part or relative_path.startswith(part + "/"):
            if found is None or len(part) > len(found):
                found = part
    return found


def faults_in(root, path):
    relative = path.relative_to(root).as_posix()
    part = part_of(relative)
    if part is None:
        return []
    allowed, windows = PARTS[part]
    faults = []
    for quote, header in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
        if quote == "<":
            if header.lower() in WINDOWS_HEADERS and not windows:
                faults.append(f"{relative}: includes the Windows header <{header}>")
            continue
        used = part_of(header)
        if used is not None and used not in allowed:
            faults.append(f"{relative}: {part} must not use {used} (\"{header}\")")
    return faults


def check(root):
    faults = []
    for folder in sorted({part.split("/")[0] for part in PARTS}):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                faults.extend(faults_in(root, path))
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = check(Path(sys.argv[1]).resolve())
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layering: {len(faults)} fault(s)")
        return 1
    print("check_layering: every arrow runs the right way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
