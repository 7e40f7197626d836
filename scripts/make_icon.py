#!/usr/bin/env python3
"""Draws the program's icon and writes resources/crumvex.ico.

The picture: a broom sweeping three crumbs off a round teal badge. Every shape is exact geometry
sampled 4 x 4 times per pixel, which gives smooth, anti-aliased edges without any imaging
library, and the same bytes on every run.

The file holds one 96 x 96 image at 32 bits per pixel with straight alpha, in the BMP form of
icon images: a BITMAPINFOHEADER giving twice the height (colour rows and mask rows), the BGRA
rows bottom-up, then the 1-bit AND mask (12 bytes a row), set where the picture is transparent.

    python3 scripts/make_icon.py [OUTPUT]
"""

import math
import struct
import sys
from pathlib import Path

SIZE = 96
SUPERSAMPLING = 4


# --- shapes: functions of a point (x, y) in pixel units, y pointing down --------------------


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def capsule(x0, y0, x1, y1, half_width):
    """A thick line with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length_squared = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length_squared))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= half_width * half_width

    return inside


def polygon(points):
    """A convex polygon, its corners listed in either direction around it."""
    edges = list(zip(points, points[1:] + points[:1]))

    def inside(x, y):
        sides = [(bx - ax) * (y - ay) - (by - ay) * (x - ax) for (ax, ay), (bx, by) in edges]
        return all(side >= 0 for side in sides) or all(side <= 0 for side in sides)

    return inside


def arc(cx, cy, radius, half_width, start_degrees, end_degrees):
    """A stroke along a circle, between two angles measured clockwise from the x axis."""
    start, end = math.radians(start_degrees), math.radians(end_degrees)

    def inside(x, y):
        if abs(math.hypot(x - cx, y - cy) - radius) > half_width:
            return False
        return start <= math.atan2(y - cy, x - cx) <= end

    return inside


# --- colours: (r, g, b, a) with components from 0 to 1, or functions of a point --------------


def rgb(hex_colour, alpha=1.0):
    value = int(hex_colour.lstrip("#"), 16)
    return ((value >> 16) / 255, ((value >> 8) & 255) / 255, (value & 255) / 255, alpha)


def vertical_gradient(top, bottom, y_top, y_bottom):
    def colour(_x, y):
        t = max(0.0, min(1.0, (y - y_top) / (y_bottom - y_top)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))

    return colour


# --- the picture ------------------------------------------------------------------------------


def along(origin, direction, distance, normal, offset):
    return (origin[0] + direction[0] * distance + normal[0] * offset,
            origin[1] + direction[1] * distance + normal[1] * offset)


def layers():
    """(shape, colour) pairs, painted in order."""
    badge = [
        (circle(48, 48, 46), rgb("#14667A")),
        (circle(48, 48, 43.5),
         vertical_gradient(rgb("#3CC7B4"), rgb("#1F8AA6"), 4, 92)),
        (circle(40, 36, 30), rgb("#FFFFFF", 0.08)),
    ]

    # The broom leans from the upper right down to the lower left.
    handle_top, bristle_top = (73, 13), (43, 50)
    dx, dy = bristle_top[0] - handle_top[0], bristle_top[1] - handle_top[1]
    length = math.hypot(dx, dy)
    direction = (dx / length, dy / length)
    normal = (-direction[1], direction[0])
    bristle_length = 27

    def bristle_point(distance, offset):
        return along(bristle_top, direction, distance, normal, offset)

    bristles = polygon([bristle_point(0, -6.5), bristle_point(0, 6.5),
                        bristle_point(bristle_length, 15.5), bristle_point(bristle_length, -15.5)])
    strands = [
        (capsule(*bristle_point(3, offset * 0.4), *bristle_point(bristle_length - 1, offset), 0.7),
         rgb("#C98E1C"))
        for offset in (-10, -5, 0, 5, 10)
    ]
    broom = [
        (capsule(*handle_top, *along(bristle_top, direction, -2, normal, 0), 3.2), rgb("#6B3E1E")),
        (capsule(*handle_top, *along(bristle_top, direction, -2, normal, 0), 2.2), rgb("#B9773D")),
        (capsule(*along(handle_top, direction, 2, normal, -1.0),
                 *along(bristle_top, direction, -6, normal, -1.0), 0.7), rgb("#E3A96B")),
        (bristles, rgb("#F6C94A")),
        *strands,
        (capsule(*bristle_point(1, -7.5), *bristle_point(1, 7.5), 2.6), rgb("#D6453A")),
    ]

    sweep = [
        (arc(30, 44, 36, 1.3, 28, 58), rgb("#FFFFFF", 0.85)),
        (arc(30, 44, 43, 1.1, 24, 48), rgb("#FFFFFF", 0.6)),
    ]
    crumbs = [
        (circle(70, 66, 3.6), rgb("#7A4A22")),
        (circle(69, 65, 1.4), rgb("#A8703C")),
        (circle(79, 58, 2.6), rgb("#7A4A22")),
        (circle(77, 75, 3.0), rgb("#8A5529")),
        (circle(76.2, 74.2, 1.1), rgb("#B27944")),
    ]
    return badge + broom + sweep + crumbs


# --- rendering --------------------------------------------------------------------------------


def render():
    """Rows of (r, g, b, a) bytes, top row first."""
    painted = layers()
    step = 1 / SUPERSAMPLING
    offsets = [(i + 0.5) * step for i in range(SUPERSAMPLING)]
    samples = SUPERSAMPLING * SUPERSAMPLING
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            # Premultiplied sums over the samples, so that edges blend without dark fringes.
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in offsets:
                for sx in offsets:
                    x, y = px + sx, py + sy
                    r = g = b = a = 0.0
                    for inside, colour in painted:
                        if not inside(x, y):
                            continue
                        cr, cg, cb, ca = colour(x, y) if callable(colour) else colour
                        r, g, b = cr * ca + r * (1 - ca), cg * ca + g * (1 - ca), cb * ca + b * (1 - ca)
                        a = ca + a * (1 - ca)
                    total[0] += r
                    total[1] += g
                    total[2] += b
                    total[3] += a
            alpha = total[3] / samples
            if alpha <= 0:
                row.append((0, 0, 0, 0))
                continue
            row.append(tuple(round(255 * min(1.0, c / samples / alpha)) for c in total[:3])
                       + (round(255 * alpha),))
        rows.append(row)
    return rows


def icon_file(rows):
    xor_rows = b"".join(bytes(c for r, g, b, a in row for c in (b, g, r, a))
                        for row in reversed(rows))
    mask_row_bytes = (SIZE + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_row_bytes)
        for x, (_r, _g, _b, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    image = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0,
                        len(xor_rows) + len(mask), 0, 0, 0, 0) + xor_rows + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def main():
    root = Path(__file__).resolve().parent.parent
    output = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "resources" / "crumvex.ico"
    data = icon_file(render())
    output.write_bytes(data)
    print(f"{output}: {len(data)} bytes")


if __name__ == "__main__":
    main()
