#!/usr/bin/env python3
"""Checks a program file as users get it: a 64-bit Windows program without debug sections,
without a link time in its header, with the version resource VERSION, and without any path of
the machine that built it.

Usage: check_release_exe.py EXE VERSION [PATH...]

Exits 1 and names every fault found.
"""

import struct
import sys

FIXED_FILE_INFO_SIGNATURE = struct.pack("<I", 0xFEEF04BD)


def sections(image, pe):
    count = struct.unpack_from("<H", image, pe + 6)[0]
    optional_size = struct.unpack_from("<H", image, pe + 20)[0]
    strings = pe + 24 + optional_size
    symbols, symbol_count = struct.unpack_from("<II", image, pe + 12)
    table = symbols + 18 * symbol_count
    for index in range(count):
        raw = image[strings + 40 * index : strings + 40 * index + 8].rstrip(b"\0")
        name = raw.decode("latin-1")
        if name.startswith("/") and symbols:  # a long name, in the string table
            offset = table + int(name[1:])
            name = image[offset : image.index(b"\0", offset)].decode("latin-1")
        size, offset = struct.unpack_from("<II", image, strings + 40 * index + 16)
        yield name, image[offset : offset + size]


def fixed_version(resources):
    at = resources.find(FIXED_FILE_INFO_SIGNATURE)
    if at < 0:
        return None, None
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", resources, at + 8)

    def text(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"

    return text(file_ms, file_ls), text(product_ms, product_ls)


def faults(image, version, paths):
    if image[:2] != b"MZ":
        return ["not a Windows program file"]
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe : pe + 4] != b"PE\0\0" or struct.unpack_from("<H", image, pe + 4)[0] != 0x8664:
        return ["not a 64-bit Windows program file"]
    found = []
    named = dict(sections(image, pe))
    debug = [name for name in named if name.startswith((".debug", ".zdebug"))]
    if debug:
        found.append("debug sections: " + ", ".join(debug))
    if struct.unpack_from("<I", image, pe + 8)[0] != 0:
        found.append("a link time in the PE header (TimeDateStamp is not 0)")
    if struct.unpack_from("<I", image, pe + 12)[0] != 0:
        found.append("a symbol table")
    # The program's own version resource, not one inside the blocks it carries.
    resources = named.get(".rsrc", b"")
    file_version, product_version = fixed_version(resources)
    if (file_version, product_version) != (version, version):
        found.append(f"version resource {file_version}/{product_version}, not {version}")
    for label in ("FileVersion", "ProductVersion"):
        pair = (label + "\0").encode("utf-16-le")
        at = resources.find(pair)
        if at < 0 or resources.find(version.encode("utf-16-le"), at) < 0:
            found.append(f"no {label} text {version} in the version resource")
    for path in paths:
        if path.encode() in image:
            found.append(f"the build machine's path {path}")
    return found


def main():
    exe, version, paths = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(exe, "rb") as program:
        image = program.read()
    found = faults(image, version, paths)
    for fault in found:
        print(f"check_release_exe: {exe}: {fault}", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
