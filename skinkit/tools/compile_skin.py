#!/usr/bin/env python3
"""Compiles a skin source (lines of key = value; # starts a comment line) into a skin file (layout in skinkit/FORMAT.md).

Usage: compile_skin.py SOURCE OUTPUT
"""

import struct
import sys

MAGIC = b"CVSK"
VERSION = 1
HEADER_SIZE = 16
DIRECTORY_ENTRY_SIZE = 12

# Colour keys in the order of their role numbers in the file.
COLOR_KEYS = [
    "window.top",
    "window.bottom",
    "text",
    "button.normal.top",
    "button.normal.bottom",
    "button.hover.top",
    "button.hover.bottom",
    "button.pressed.top",
    "button.pressed.bottom",
    "button.disabled.top",
    "button.disabled.bottom",
    "button.border",
    "button.border.default",
    "button.border.disabled",
    "button.text",
    "button.text.disabled",
    "button.focus",
    "group.line",
    "group.title",
    "edit.frame",
    "edit.frame.focused",
    "edit.field",
    "edit.text",
]
NUMBER_KEYS = {
    "gradient.height": (2, 4096),
    "focus.inset": (1, 8),
    "font.size": (6, 36),
    "font.weight": (100, 900),
}


class SourceError(Exception):
    pass


def parse_color(text):
    if len(text) != 7 or text[0] != "#":
        raise SourceError(f"colour must be #RRGGBB, not {text!r}")
    try:
        return bytes.fromhex(text[1:])
    except ValueError:
        raise SourceError(f"colour must be #RRGGBB, not {text!r}") from None


def parse_number(key, text):
    low, high = NUMBER_KEYS[key]
    if not text.isdigit() or not low <= int(text) <= high:
        raise SourceError(f"{key} must be a whole number from {low} to {high}")
    return int(text)


def parse_tile_row(text):
    """A row of AARRGGBB pixels with straight alpha; stored premultiplied as B, G, R, A."""
    row = bytearray()
    for pixel in text.split():
        if len(pixel) != 8:
            raise SourceError(f"tile pixel must be AARRGGBB, not {pixel!r}")
        try:
            a, r, g, b = bytes.fromhex(pixel)
        except ValueError:
            raise SourceError(f"tile pixel must be AARRGGBB, not {pixel!r}") from None
        row += bytes((c * a + 127) // 255 for c in (b, g, r)) + bytes([a])
    return bytes(row)


def read_source(lines):
    values = {}
    tile_rows = []
    for number, raw in enumerate(lines, 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        key, sep, value = (part.strip() for part in line.partition("="))
        try:
            if not sep or not value:
                raise SourceError("expected key = value")
            if key == "tile.row":
                tile_rows.append(parse_tile_row(value))
                continue
            if key in values:
                raise SourceError(f"{key} given twice")
            if key.startswith("color."):
                if key[6:] not in COLOR_KEYS:
                    raise SourceError(f"unknown colour {key}")
                values[key] = parse_color(value)
            elif key in NUMBER_KEYS:
                values[key] = parse_number(key, value)
            elif key == "font.face":
                if len(value) > 31 or not all(0x20 <= ord(c) < 0x7F for c in value):
                    raise SourceError("font.face must be at most 31 printable ASCII characters")
                values[key] = value
            else:
                raise SourceError(f"unknown key {key}")
        except SourceError as error:
            raise SourceError(f"line {number}: {error}") from None
    return values, tile_rows


def build_sections(values, tile_rows):
    missing = [k for k in COLOR_KEYS if "color." + k not in values]
    missing += [k for k in ("gradient.height", "focus.inset") if k not in values]
    if missing:
        raise SourceError("missing " + ", ".join(missing))
    colors = b"".join(bytes([role]) + values["color." + key] for role, key in enumerate(COLOR_KEYS))
    sections = [
        (b"COLR", colors),
        (b"METR", struct.pack("<HBB", values["gradient.height"], values["focus.inset"], 0)),
    ]
    font_keys = ("font.face", "font.size", "font.weight")
    given = [k for k in font_keys if k in values]
    if given and len(given) != len(font_keys):
        raise SourceError("a font needs font.face, font.size and font.weight")
    if given:
        face = values["font.face"].encode("ascii")
        sections.append(
            (b"FONT", struct.pack("<HHH", values["font.size"], values["font.weight"], len(face)) + face)
        )
    if tile_rows:
        width = len(tile_rows[0]) // 4
        if any(len(row) != width * 4 for row in tile_rows) or not 1 <= width <= 64 or len(tile_rows) > 64:
            raise SourceError("tile rows must all have the same number of pixels, at most 64 by 64")
        sections.append((b"TILE", struct.pack("<HH", width, len(tile_rows)) + b"".join(tile_rows)))
    return sections


def assemble(sections):
    offset = HEADER_SIZE + DIRECTORY_ENTRY_SIZE * len(sections)
    directory = bytearray()
    bodies = bytearray()
    for tag, body in sections:
        directory += tag + struct.pack("<II", offset + len(bodies), len(body))
        bodies += body
    size = offset + len(bodies)
    return MAGIC + struct.pack("<HHII", VERSION, len(sections), size, 0) + directory + bodies


def compile_skin(text):
    values, tile_rows = read_source(text.splitlines())
    return assemble(build_sections(values, tile_rows))


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source, output = argv[1], argv[2]
    try:
        with open(source, encoding="utf-8") as f:
            data = compile_skin(f.read())
    except SourceError as error:
        print(f"{source}: {error}", file=sys.stderr)
        return 1
    with open(output, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
