#!/usr/bin/env python3
"""Reads the import table of a Windows program (x86_64-w64-mingw32-objdump -p) and fails on a
library that Windows does not always take from its system folder (one outside the known
libraries of every version the program supports) and on a function that is not in the committed
list of the program's imports, where each entry names the first Windows version that has it.

Usage: check_imports.py PROGRAM.exe [IMPORTS_LIST]"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OBJDUMP = os.environ.get("CRUMVEX_OBJDUMP", "x86_64-w64-mingw32-objdump")

# The KnownDLLs of Windows 7 SP1 that every later version keeps (8, 8.1, 10 and 11 dropped
# LPK, USP10, URLMON, WININET and IERTUTIL), and ntdll, which the loader maps before anything.
KNOWN_LIBRARIES = {
    "advapi32.dll", "clbcatq.dll", "comdlg32.dll", "difxapi.dll", "gdi32.dll", "imagehlp.dll",
    "imm32.dll", "kernel32.dll", "msctf.dll", "msvcrt.dll", "normaliz.dll", "nsi.dll",
    "ole32.dll", "oleaut32.dll", "psapi.dll", "rpcrt4.dll", "sechost.dll", "setupapi.dll",
    "shell32.dll", "shlwapi.dll", "user32.dll", "wldap32.dll", "ws2_32.dll", "ntdll.dll",
}

# The versions an entry may name, oldest first; the program runs from Windows 7 SP1 on.
VERSIONS = ["Windows 2000", "Windows XP", "Windows XP SP1", "Windows XP SP2", "Windows Vista",
            "Windows 7", "Windows 7 SP1"]


def imports(program):
    """{library in small letters: [function, ...]} from the program's import table."""
    dump = subprocess.run([OBJDUMP, "-p", program], check=True, capture_output=True,
                          text=True).stdout
    table, library = {}, None
    for line in dump.splitlines():
        named = re.match(r"\s*DLL Name: (\S+)", line)
        if named:
            library = named.group(1).lower()
            table.setdefault(library, [])
            continue
        if library is None:
            continue
        entry = re.match(r"\s*[0-9a-fA-F]+\s+(\d+)\s+(\S+)\s*$", line)
        if entry:
            table[library].append(entry.group(2))
        elif not line.strip() or line.lstrip().startswith("vma:"):
            continue
        elif re.match(r"\s*[0-9a-fA-F]+\s+<none>", line) or "Ordinal" in line:
            table[library].append(line.split()[-1])
        else:
            library = None  # the import tables have ended
    return table


def committed(path):
    """{(library, function): minimum version} from the list: "LIBRARY FUNCTION VERSION..."."""
    entries, faults = {}, []
    with open(path, encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split(None, 2)
            if len(parts) < 3 or parts[2] not in VERSIONS:
                faults.append(f"{path}:{number}: not LIBRARY FUNCTION VERSION with a version of "
                              f"{', '.join(VERSIONS)}: {line}")
                continue
            entries[(parts[0].lower(), parts[1])] = parts[2]
    return entries, faults


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    program = sys.argv[1]
    listing = sys.argv[2] if len(sys.argv) == 3 else os.path.join(HERE, "windows-imports.txt")
    allowed, faults = committed(listing)
    table = imports(program)
    if not table:
        faults.append(f"{program}: no import table found")
    for library, functions in sorted(table.items()):
        if library not in KNOWN_LIBRARIES:
            faults.append(f"{library}: not one of the known libraries, which Windows always "
                          "takes from its system folder; bind it at run time from there")
        for function in functions:
            if (library, function) not in allowed:
                faults.append(f"{library} {function}: not in {listing}; add it with the first "
                              "Windows version its documentation gives, if that is Windows 7 SP1 "
                              "or older, else bind it at run time")
    for fault in faults:
        print("FAIL:", fault, file=sys.stderr)
    if faults:
        sys.exit(1)
    count = sum(len(functions) for functions in table.values())
    print(f"{program}: {count} functions from {len(table)} known libraries, each in the list")


if __name__ == "__main__":
    main()
