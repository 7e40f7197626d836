#!/usr/bin/env python3
"""The checks of scripts/check_release_exe.py on small program files made here: a clean one
passes, and each fault a release must not have (debug sections, a link time, a symbol table, another
version, a build path) is found and named."""

import os
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(ROOT, "scripts", "check_release_exe.py")


def utf16(text):
    return (text + "\0").encode("utf-16-le")


def version_resource(version):
    numbers = [int(part) for part in version.split(".")]
    ms, ls = numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3]
    fixed = struct.pack("<IIIIII", 0xFEEF04BD, 0x10000, ms, ls, ms, ls)
    texts = utf16("FileVersion") + utf16(version) + utf16("ProductVersion") + utf16(version)
    return utf16("VS_VERSION_INFO") + fixed + texts


def program(version="2.0.0.0", timestamp=0, extra_sections=(), symbols=0, body=b""):
    """A PE32+ file: headers, then the sections' contents one after another."""
    contents = [(".text", b"\xc3" * 16 + body), (".rsrc", version_resource(version))]
    contents += [(name, b"\0" * 16) for name in extra_sections]
    pe = 0x40
    optional_size = 0xF0
    headers = pe + 24 + optional_size + 40 * len(contents)
    # Names longer than eight bytes stand in the string table after the (empty) symbol table,
    # as "/offset", the way the linker writes .debug_info.
    strings = bytearray()
    header_names = []
    for name, _ in contents:
        if len(name) > 8:
            header_names.append(f"/{4 + len(strings)}".encode())
            strings += name.encode() + b"\0"
        else:
            header_names.append(name.encode())
    data_size = sum(len(data) for _, data in contents)
    if strings and not symbols:
        symbols = headers + data_size
    image = bytearray(b"MZ" + b"\0" * (pe - 2))
    struct.pack_into("<I", image, 0x3C, pe)
    image += b"PE\0\0" + struct.pack("<HHIIIHH", 0x8664, len(contents), timestamp, symbols, 0,
                                     optional_size, 0x22)
    image += b"\0" * optional_size
    offset = headers
    for header_name, (_, data) in zip(header_names, contents):
        image += header_name.ljust(8, b"\0")
        image += struct.pack("<IIIIIIHHI", len(data), 0, len(data), offset, 0, 0, 0, 0, 0)
        offset += len(data)
    for _, data in contents:
        image += data
    if strings:
        image += struct.pack("<I", 4 + len(strings)) + strings
    return bytes(image)


class CheckReleaseExe(unittest.TestCase):
    def check(self, image, *arguments):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "crumvex.exe")
            with open(path, "wb") as out:
                out.write(image)
            return subprocess.run([sys.executable, CHECK, path, *arguments],
                                  capture_output=True, text=True)

    def test_a_clean_release_passes(self):
        result = self.check(program(), "2.0.0.0", "/home/builder/crumvex")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_debug_sections_are_named(self):
        result = self.check(program(extra_sections=[".debug_info", ".debug_line"]), "2.0.0.0")
        self.assertEqual(result.returncode, 1)
        self.assertIn("debug sections: .debug_info, .debug_line", result.stderr)

    def test_a_link_time_is_found(self):
        result = self.check(program(timestamp=1765000000), "2.0.0.0")
        self.assertEqual(result.returncode, 1)
        self.assertIn("link time", result.stderr)

    def test_a_symbol_table_is_found(self):
        result = self.check(program(symbols=0x400), "2.0.0.0")
        self.assertEqual(result.returncode, 1)
        self.assertIn("symbol table", result.stderr)

    def test_another_version_is_named(self):
        result = self.check(program(version="2.0.0.1"), "2.0.0.0")
        self.assertEqual(result.returncode, 1)
        self.assertIn("version resource 2.0.0.1/2.0.0.1, not 2.0.0.0", result.stderr)

    def test_a_build_path_is_named(self):
        image = program(body=b"/home/builder/crumvex/app/program.cpp\0")
        result = self.check(image, "2.0.0.0", "/home/builder/crumvex")
        self.assertEqual(result.returncode, 1)
        self.assertIn("path /home/builder/crumvex", result.stderr)

    def test_a_file_that_is_no_program_is_refused(self):
        result = self.check(b"not a program", "2.0.0.0")
        self.assertEqual(result.returncode, 1)
        self.assertIn("not a Windows program file", result.stderr)


if __name__ == "__main__":
    unittest.main()
