#!/usr/bin/env python3
"""Writes pictures made to cost a decoder as much time as their size allows.

Each file is at most 16 MiB, the most the About window reads. Usage:
    make_hostile_pictures.py FOLDER

gif-huge-frames.gif    a 1x1 screen with 16384x16384 frames of one colour, each coded as long LZW
                       strings (about 100 KB a frame): nearly all of each frame is off the screen
gif-empty-frames.gif   a 1x1 screen and 1.4 million frames of no pixels, 12 bytes each
gif-pixel-frames.gif   a 1x1 screen and over a million frames of one pixel each
gif-clear-codes.gif    a 1x1 screen and one frame whose LZW data is nothing but clear codes: no
                       pixel ever comes, and each code resets the decoder's table
jpeg-many-scans.jpg    a progressive 4096x4096 grey JPEG of 500 scans, nearly all of them empty
                       refinements that each still walk every block (61 KB)
"""

import struct
import sys
from pathlib import Path

MAX_FILE = 16 * 1024 * 1024
MAX_SIDE = 16384


class BitWriter:
    """Codes packed least significant bit first, as GIF stores them."""

    def __init__(self):
        self.out = bytearray()
        self.bits = 0
        self.count = 0

    def put(self, code, width):
        self.bits |= code << self.count
        self.count += width
        while self.count >= 8:
            self.out.append(self.bits & 0xFF)
            self.bits >>= 8
            self.count -= 8

    def finish(self):
        if self.count:
            self.out.append(self.bits & 0xFF)
        return bytes(self.out)


def lzw_single_colour(pixels, min_code_size=2):
    """The LZW codes of `pixels` pixels of colour 0, as a greedy encoder makes them: each code is
    the longest run the table holds, and each adds a run one longer until the table is full. The
    table is then kept, not cleared, so every further code stands for about 4,000 pixels."""
    clear = 1 << min_code_size
    end = clear + 1
    next_code = end + 1
    width = min_code_size + 1
    writer = BitWriter()

    def emit(code):
        nonlocal width
        writer.put(code, width)
        # The width grows once the next code to be assigned no longer fits.
        if next_code >= 1 << width and width < 12:
            width += 1

    emit(clear)
    run_codes = [None, 0]  # run_codes[length] is the code of `length` pixels of colour 0
    done = 0
    while done < pixels:
        length = min(len(run_codes) - 1, pixels - done)
        done += length
        emit(run_codes[length])
        if done < pixels and next_code < 4095:
            run_codes.append(next_code)
            next_code += 1
    emit(end)
    return writer.finish()


def sub_blocks(data):
    """Image data as GIF sub-blocks of at most 255 bytes, ended by an empty one."""
    out = bytearray()
    for at in range(0, len(data), 255):
        chunk = data[at:at + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def gif_header(width, height):
    # A global table of two colours: black and white.
    return b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0) + b"\0\0\0\xff\xff\xff"


def gif_frame(width, height, data, min_code_size=2):
    return (b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0) + bytes([min_code_size]) +
            sub_blocks(data))


def gif_of_repeated_frames(frame):
    header = gif_header(1, 1)
    count = (MAX_FILE - len(header) - 1) // len(frame)
    return header + frame * count + b"\x3b"


def huge_frames():
    return gif_of_repeated_frames(
        gif_frame(MAX_SIDE, MAX_SIDE, lzw_single_colour(MAX_SIDE * MAX_SIDE)))


def empty_frames():
    # A frame of no pixels: its descriptor, the code size and the empty sub-block that ends it.
    return gif_of_repeated_frames(b"\x2c" + struct.pack("<HHHHB", 0, 0, 0, 0, 0) + b"\x02\x00")


def pixel_frames():
    return gif_of_repeated_frames(gif_frame(1, 1, lzw_single_colour(1)))


def clear_codes():
    # Code size 2: the clear code 4 in three bits, eight codes in three bytes.
    header = gif_header(1, 1)
    descriptor = b"\x2c" + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + b"\x02"
    room = MAX_FILE - len(header) - len(descriptor) - 2
    blocks = room // 256
    writer = BitWriter()
    for _ in range(255 * 8 // 3):
        writer.put(4, 3)
    block = writer.finish()[:255]
    return header + descriptor + (b"\xff" + block) * blocks + b"\x00\x3b"


def jpeg_segment(marker, payload):
    return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload


def jpeg_many_scans(side=4096, scans=500):
    """A progressive greyscale JPEG whose every coefficient is zero: a DC scan of one bit a block,
    then AC scans that each end all blocks with a few end-of-band runs. libjpeg takes repeated AC
    scans with a warning and walks every block in each."""
    blocks = (side // 8) ** 2
    dc_code = bytes([0x00]) + bytes([1] + [0] * 15) + bytes([0x00])  # category 0: code "0"
    ac_code = bytes([0x10]) + bytes([1] + [0] * 15) + bytes([0xE0])  # EOB run of 2^14: code "0"
    out = bytearray(b"\xff\xd8")
    out += jpeg_segment(0xDB, bytes([0]) + bytes([1] * 64))
    out += jpeg_segment(0xC2, struct.pack(">BHHB", 8, side, side, 1) + bytes([1, 0x11, 0]))
    out += jpeg_segment(0xC4, dc_code + ac_code)
    out += jpeg_segment(0xDA, bytes([1, 1, 0x00, 0, 0, 0x00]))
    out += bytes(blocks // 8)  # one 0 bit a block
    runs = BitWriter_msb()
    for _ in range(blocks // (1 << 14)):
        runs.put(0, 1)  # the code of EOB14
        runs.put(0, 14)  # 2^14 + 0 blocks
    ac_data = runs.finish()
    for _ in range(scans - 1):
        out += jpeg_segment(0xDA, bytes([1, 1, 0x00, 1, 63, 0x00]))
        out += ac_data
    out += b"\xff\xd9"
    return bytes(out)


class BitWriter_msb:
    """Bits most significant first, as JPEG entropy data stores them; the last byte is padded
    with ones. The codes used here never make a 0xFF byte that would need stuffing."""

    def __init__(self):
        self.bits = []

    def put(self, value, width):
        self.bits += [(value >> (width - 1 - i)) & 1 for i in range(width)]

    def finish(self):
        bits = self.bits + [1] * (-len(self.bits) % 8)
        return bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))


PICTURES = {
    "gif-huge-frames.gif": huge_frames,
    "gif-empty-frames.gif": empty_frames,
    "gif-pixel-frames.gif": pixel_frames,
    "gif-clear-codes.gif": clear_codes,
    "jpeg-many-scans.jpg": jpeg_many_scans,
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in PICTURES.items():
        data = make()
        assert len(data) <= MAX_FILE, name
        (folder / name).write_bytes(data)
        print(f"{name}: {len(data):,} bytes")


if __name__ == "__main__":
    main()
