#!/usr/bin/env python3
"""Checks the user guide as the package holds it (使用说明.txt), as Notepad on a Chinese Windows
opens it: GBK text without a byte-order mark, every line ended by CRLF, no line wider than 76
columns (two for a character of two bytes, one for ASCII: Notepad without word wrap shows it
whole on a small screen), no tab or other control character, no Markdown mark left over, and
the warning on the first screen: that deleted files cannot be recovered, that the recycle bins
are emptied, that the default interval cleans every second.

Usage: check_guide_text.py 使用说明.txt

Exits 1 and names every fault found.
"""

import re
import sys

WIDTH = 76
WARNING_LINES = 15
# Each thing the warning says, as one of the words that say it.
WARNING = [
    ("the warning's heading", ("警告", "必读")),
    ("that deleted files cannot be recovered", ("无法找回",)),
    ("that the recycle bins are emptied", ("回收站",)),
    ("that the default interval cleans every second", ("每秒", "1000")),
]
LINE_STARTS = ("#", "- ", "* ", "> ")
LINE_HOLDS = ("](", "**", "`")
BYTE_ORDER_MARKS = (b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff")


def columns(text):
    return sum(1 if ord(char) < 0x80 else 2 for char in text)


def faults(data):
    if any(data.startswith(mark) for mark in BYTE_ORDER_MARKS):
        yield "begins with a byte-order mark (Notepad reads the text as GBK only without one)"
        return
    try:
        text = data.decode("gbk")
    except UnicodeDecodeError as error:
        yield f"byte {error.start} is no GBK text"
        return
    if not text:
        yield "is empty"
        return
    # Split at LF: a line without its CR is then found by its number.
    lines = text.split("\n")
    ended = not lines[-1]
    if ended:
        lines.pop()
    else:
        yield f"line {len(lines)}: the last line has no line end"
    shown = []
    for number, line in enumerate(lines, 1):
        if line.endswith("\r"):
            line = line[:-1]
        elif ended or number < len(lines):
            yield f"line {number}: ends with LF alone, not CRLF"
        if "\r" in line:
            yield f"line {number}: a CR alone inside the line"
            line = line.replace("\r", "")
        shown.append(line)
        if any(ord(char) < 0x20 or ord(char) == 0x7F for char in line):
            yield f"line {number}: a tab or control character"
        width = columns(line)
        if width > WIDTH:
            yield f"line {number}: {width} columns, more than {WIDTH}"
        bare = line.lstrip()
        marks = [mark for mark in LINE_STARTS if bare.startswith(mark)]
        marks += [mark for mark in LINE_HOLDS if mark in line]
        if marks:
            yield f"line {number}: Markdown left over ({' '.join(marks)}): {line.strip()}"
    first = "".join(shown[:WARNING_LINES])
    for what, words in WARNING:
        if not any(word in first for word in words):
            yield (f"the first {WARNING_LINES} lines do not warn {what} "
                   f"(no {' or '.join(words)})")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    with open(path, "rb") as guide:
        found = list(faults(guide.read()))
    for fault in found:
        print(f"check_guide_text: {path}: {fault}", file=sys.stderr)
    if found:
        return 1
    print(f"check_guide_text: {path}: GBK, CRLF, at most {WIDTH} columns, the warning first")
    return 0


if __name__ == "__main__":
    sys.exit(main())
