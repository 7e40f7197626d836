#!/usr/bin/env python3
"""Writes a zip of the files of a folder that is the same, byte for byte, from the same files.

Usage: pack_zip.py FOLDER ZIP

Entries are sorted by name and dated SOURCE_DATE_EPOCH (UTC), so nothing of the machine or of
the time of the day gets in. A name with Chinese characters is stored in GBK, as the zip
folders of a Chinese Windows read names without the UTF-8 flag, and again in UTF-8 in the
Info-ZIP Unicode path field, which 7-Zip and unzip prefer.
"""

import os
import struct
import sys
import time
import zipfile
import zlib

UNICODE_PATH_FIELD = 0x7075


class GbkNamedInfo(zipfile.ZipInfo):
    """An entry whose name goes into the headers in GBK, without the UTF-8 flag."""

    def _encodeFilenameFlags(self):  # noqa: N802 (zipfile's own name)
        return self.filename.encode("gbk"), self.flag_bits


def entry(name, epoch):
    date = time.gmtime(max(epoch, 315532800))[:6]  # zip dates start in 1980
    if name.isascii():
        info = zipfile.ZipInfo(name, date)
    else:
        info = GbkNamedInfo(name, date)
        header_name = name.encode("gbk")
        utf8 = name.encode("utf-8")
        field = struct.pack("<BI", 1, zlib.crc32(header_name)) + utf8
        info.extra = struct.pack("<HH", UNICODE_PATH_FIELD, len(field)) + field
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 0  # MS-DOS: no Unix permissions from the build machine
    info.external_attr = 0
    return info


def main():
    folder, target = sys.argv[1], sys.argv[2]
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    names = sorted(os.listdir(folder))
    with zipfile.ZipFile(target, "w") as archive:
        for name in names:
            with open(os.path.join(folder, name), "rb") as source:
                archive.writestr(entry(name, epoch), source.read(), compresslevel=9)


if __name__ == "__main__":
    main()
