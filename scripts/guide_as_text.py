#!/usr/bin/env python3
"""Makes the user guide's Markdown into the plain text that Notepad on a Chinese Windows reads:
GBK without a byte-order mark, CRLF line ends, and lines of at most 76 columns (a character of
two bytes in GBK takes two columns in Notepad's Chinese faces, an ASCII character one), so
that it reads well without word wrap.

The title stays a plain line; "##" headings are numbered 一、二、…, "###" headings （一）（二）…
anew under each; list items begin with "·" or their number, their further lines aligned under
their text; a paragraph that is only bold text becomes 【text】. No Markdown mark is left: a
link is its text, a picture on its own is left out (the package holds no pictures), a quoted
block reads as the rest. Lines are broken between Chinese characters anywhere, but a closing
mark (，。、）” …) never begins a line and an opening one never ends it; ASCII words and paths
are broken only at spaces, unless one alone is longer than a line. What the guide does not
use (tables, code blocks, deeper headings) is refused, not guessed at.

Usage: guide_as_text.py GUIDE.md OUTPUT.txt

Exits 3, naming the line and the character, when the guide holds a character that GBK lacks, and
1 on Markdown it does not take; nothing is written then. The same guide gives the same bytes.
"""

import re
import sys

WIDTH = 76
ENCODING = "gbk"

# Marks that belong to the character before them, and marks that belong to the one after.
CLOSING = set("，。、；：？！）」』”’》〉】…·,.;:?!)]}")
OPENING = set("（「『“‘《〈【([{")
NUMERALS = "一二三四五六七八九十"

HEADING = re.compile(r"^(#+) +(.*)$")
ITEM = re.compile(r"^( *)([-*+]|\d+[.)]) +(.*)$")
NOT_TAKEN = re.compile(r"^ *(```|~~~|\||<|---+$|\*\*\*+$)")
PICTURE = re.compile(r"!\[([^\]]*)\]\([^)]*\)")
LINK = re.compile(r"\[([^\]]*)\]\([^)]*\)")
CODE = re.compile(r"`+([^`]*)`+")
KEPT_SPACE = "\0"  # a space inside code, which no line is broken at
BOLD = re.compile(r"\*\*(.+?)\*\*|__(.+?)__")
ALL_BOLD = re.compile(r"\*\*([^*]+)\*\*")
# What a line is not broken inside: a path (its ASCII head, a backslash, then anything up to a
# space or a Chinese mark: C:\Users\用户名\AppData), an ASCII word, or else one character.
ATOM = re.compile(r" +|[\0\x21-\x7e]*\\[^ %s]*|[\0\x21-\x7e]+|." % re.escape(
    "".join(sorted((CLOSING | OPENING) - set(",.;:?!)]}([{")))))
ESCAPE = re.compile(r"\\([!-/:-@\[-`{-~])")


class GuideError(Exception):
    """Markdown the converter does not take."""


class NotInGbk(Exception):
    """A character of the guide that GBK lacks."""


def columns(text):
    """Notepad's columns: two for a character of two bytes in GBK, one for ASCII."""
    return sum(1 if ord(char) < 0x80 else 2 for char in text)


def chinese_number(number):
    if number <= 10:
        return NUMERALS[number - 1]
    tens, ones = divmod(number, 10)
    return (NUMERALS[tens - 1] if tens > 1 else "") + "十" + (NUMERALS[ones - 1] if ones else "")


def inline(text):
    """The text as it reads: pictures and links as their text, code without its quotes, no bold
    marks or escapes."""
    text = PICTURE.sub(r"\1", text)
    text = LINK.sub(r"\1", text)
    text = CODE.sub(lambda match: match.group(1).replace(" ", KEPT_SPACE), text)
    text = BOLD.sub(lambda match: match.group(1) or match.group(2), text)
    return ESCAPE.sub(r"\1", text)


def join(first, second):
    """Two lines of one paragraph: a space between them unless both sides are Chinese."""
    if not first:
        return second
    if ord(first[-1]) >= 0x80 and ord(second[0]) >= 0x80:
        return first + second
    return first + " " + second


def pieces(text):
    """The text as the pieces a line is not broken inside, each with whether a space stood
    before it: an ASCII word or one other character, with the opening marks before it and the
    closing marks after it."""
    result = []
    space = False
    for match in ATOM.finditer(text):
        atom = match.group()
        if atom[0] == " ":
            space = True
            continue
        closes = atom[0] in CLOSING and (not space or ord(atom[0]) >= 0x80)
        if result and (result[-1][0][-1] in OPENING or closes):
            result[-1][0] += (" " if space else "") + atom
        else:
            result.append([atom, space])
        space = False
    return result


def head_that_fits(piece, room):
    """Where to cut a piece longer than a line: as far as fits in room columns, after a path's
    separator if there is one in the latter half, never before a closing mark or after an
    opening one. 0 when nothing fits."""
    best = separator = 0
    for end in range(1, len(piece)):
        if columns(piece[:end]) > room:
            break
        if piece[end] in CLOSING or piece[end - 1] in OPENING:
            continue
        best = end
        if piece[end - 1] in "\\/":
            separator = end
    return separator if separator > best // 2 else best


def wrap(text, lead, indent):
    """The text in lines of at most WIDTH columns: the first begun with `lead`, the others
    indented by `indent` spaces."""
    lines = []
    line = lead
    bare = True  # nothing of the text on this line yet
    for piece, space in pieces(text):
        while True:
            gap = " " if space and not bare else ""
            room = WIDTH - columns(line + gap)
            if columns(piece) <= room:
                line += gap + piece
                bare = False
                break
            if columns(piece) > WIDTH - indent:
                # Longer than a whole line: as much as fits here, the rest on the next.
                end = head_that_fits(piece, room)
                if end == 0 and bare:
                    raise GuideError(f"“{piece}” cannot be broken to fit a line")
                if end:
                    line += gap + piece[:end]
                    piece, space = piece[end:], False
            lines.append(line.rstrip())
            line = " " * indent
            bare = True
    lines.append(line.rstrip())
    return lines


def parse(markdown):
    """The guide's blocks in order: ("title", text), ("heading", level, text), ("paragraph",
    text), ("small title", text) for a paragraph that is only bold, and ("list", items) with
    each item as (depth, mark, text). A picture on its own is left out, and so is its caption."""
    blocks = []
    paragraph = None  # the text of the paragraph being read
    items = None  # the items of the list being read, each [indent, marker, text]
    blank_before = True

    after_picture = False  # a picture's caption, "（图…）" right after it, goes with it

    def close():
        nonlocal paragraph, items, after_picture
        if paragraph is not None:
            picture = PICTURE.fullmatch(paragraph)
            caption = after_picture and paragraph.startswith("（图")
            if not picture and not caption:
                bold = ALL_BOLD.fullmatch(paragraph)
                blocks.append(("small title", inline(bold.group(1))) if bold
                              else ("paragraph", inline(paragraph)))
            after_picture = bool(picture)
        elif items is not None:
            after_picture = False
        if items is not None:
            blocks.append(("list", numbered(items)))
        paragraph = items = None

    for number, raw in enumerate(markdown.splitlines(), 1):
        line = raw.rstrip()
        if line.startswith(">"):
            line = line[1:].removeprefix(" ")
        try:
            if not line.strip():
                if paragraph is not None:
                    close()
                blank_before = True
                continue
            heading = HEADING.match(line)
            item = ITEM.match(line)
            if heading:
                close()
                level = len(heading.group(1))
                if level == 1 and blocks:
                    raise GuideError("a title (#) after the start")
                if level > 3 or (level > 1 and not blocks):
                    raise GuideError("the guide begins with its title (#) and has headings "
                                     "of ## and ### only")
                blocks.append(("title", inline(heading.group(2))) if level == 1
                              else ("heading", level, inline(heading.group(2))))
            elif item:
                if paragraph is not None:
                    close()
                items = items if items is not None else []
                items.append([len(item.group(1)), item.group(2), item.group(3)])
            elif NOT_TAKEN.match(line) or (blank_before and line.startswith("    ")):
                raise GuideError("tables, code, HTML and rules are not taken")
            elif items is not None and not blank_before:
                items[-1][2] = join(items[-1][2], line.strip())
            elif items is not None and line.startswith(" "):
                raise GuideError("a second paragraph inside a list item is not taken")
            else:
                if items is not None:
                    close()
                paragraph = join(paragraph or "", line.strip())
        except GuideError as error:
            raise GuideError(f"line {number}: {error}") from None
        blank_before = False
    close()
    return blocks


def numbered(items):
    """Each item with its depth (by its indent under the items before it), its mark as shown
    (a number counts on from the first of its list, as a Markdown viewer shows it) and its
    text."""
    result = []
    lists = []  # [indent, next number] of each list the item is in
    for indent, marker, text in items:
        while lists and indent < lists[-1][0]:
            lists.pop()
        if not lists or indent > lists[-1][0]:
            lists.append([indent, int(marker[:-1]) if marker[0].isdigit() else 0])
        if marker[0].isdigit():
            mark = f"{lists[-1][1]}."
            lists[-1][1] += 1
        else:
            mark = "·"
        result.append((len(lists) - 1, mark, inline(text)))
    return result


def render(blocks):
    """The text's lines, a blank line between blocks."""
    lines = []
    chapter = section = 0
    for block in blocks:
        if lines:
            lines.append("")
        kind = block[0]
        if kind == "title":
            lines += wrap(block[1], "", 0)
        elif kind == "heading" and block[1] == 2:
            chapter += 1
            section = 0
            lines += wrap(f"{chinese_number(chapter)}、{block[2]}", "", 0)
        elif kind == "heading":
            section += 1
            lines += wrap(f"（{chinese_number(section)}）{block[2]}", "", 0)
        elif kind == "small title":
            lines += wrap(f"【{block[1]}】", "", 0)
        elif kind == "paragraph":
            lines += wrap(block[1], "", 0)
        else:
            # An item's items begin where its text begins.
            starts = [0]
            for depth, mark, text in block[1]:
                del starts[depth + 1:]
                lead = " " * starts[depth] + mark + " "
                starts.append(columns(lead))
                lines += wrap(text, lead, columns(lead))
    return lines


def convert(markdown):
    """The guide as the bytes of the text file."""
    for number, line in enumerate(markdown.splitlines(), 1):
        for char in line:
            try:
                char.encode(ENCODING)
            except UnicodeEncodeError:
                raise NotInGbk(f"line {number} holds “{char}” (U+{ord(char):04X}), "
                                   "which GBK lacks") from None
    lines = render(parse(markdown))
    return "".join(line.replace(KEPT_SPACE, " ") + "\r\n" for line in lines).encode(ENCODING)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, output = sys.argv[1:]
    with open(source, encoding="utf-8") as guide:
        markdown = guide.read()
    try:
        text = convert(markdown)
    except NotInGbk as error:
        print(f"guide_as_text: {source}: {error}", file=sys.stderr)
        return 3
    except GuideError as error:
        print(f"guide_as_text: {source}: {error}", file=sys.stderr)
        return 1
    with open(output, "wb") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
