#!/usr/bin/env python3
"""The user guide as the package's plain text: scripts/guide_as_text.py numbers the headings,
leaves no Markdown mark, wraps at 76 columns without starting a line with a closing mark or
breaking a path that fits a line, and refuses what it cannot show; tests/release/check_guide_text.py
finds each fault a packaged guide must not have; and the guide of this tree, made into text,
passes that check."""

import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONVERTER = os.path.join(ROOT, "scripts", "guide_as_text.py")
CHECK = os.path.join(ROOT, "tests", "release", "check_guide_text.py")
GUIDE = os.path.join(ROOT, "docs", "使用说明.md")

spec = importlib.util.spec_from_file_location("guide_as_text", CONVERTER)
guide_as_text = importlib.util.module_from_spec(spec)
spec.loader.exec_module(guide_as_text)

CLOSING = set("，。、；：？！）」”")
FULL = "字" * 38  # 76 columns: a full line


def text_of(markdown):
    return guide_as_text.convert(markdown).decode("gbk").split("\r\n")[:-1]


def columns(line):
    return sum(1 if ord(char) < 0x80 else 2 for char in line)


class Conversion(unittest.TestCase):
    # (what, Markdown, the lines of the text)
    CASES = [
        ("headings are numbered in Chinese, ### anew under each ##",
         "# 标题\n\n## 甲\n\n### 子\n\n### 丑\n\n## 乙\n\n### 寅\n",
         ["标题", "", "一、甲", "", "（一）子", "", "（二）丑", "", "二、乙", "", "（一）寅"]),
        ("a link is its text, code and bold lose their marks, a picture alone is left out",
         "# 标题\n\n见[使用说明](docs/a.md)，输入 `dir /b` 再按 **Enter**。\n\n![主窗口](a.png)\n",
         ["标题", "", "见使用说明，输入 dir /b 再按 Enter。"]),
        ("a picture's caption goes with it; a paragraph like it elsewhere stays",
         "# 标题\n\n![主窗口](a.png)\n\n（图是示意。）\n\n正文。\n\n（图是示意。）\n",
         ["标题", "", "正文。", "", "（图是示意。）"]),
        ("a quoted bold paragraph is a small title, its list numbered on",
         "# 标题\n\n> **必读**\n>\n> 1. 一\n> 1. 二\n",
         ["标题", "", "【必读】", "", "1. 一", "2. 二"]),
        ("a Chinese line is full at 76 columns",
         "# 标题\n\n" + FULL + "字字\n",
         ["标题", "", FULL, "字字"]),
        ("a closing mark that would begin a line takes the character before it along",
         "# 标题\n\n" + FULL + "，后面\n",
         ["标题", "", "字" * 37, "字，后面"]),
        ("an opening mark does not end a line",
         "# 标题\n\n" + "字" * 37 + "“引”\n",
         ["标题", "", "字" * 37, "“引”"]),
        ("an ASCII word that does not fit goes whole to the next line",
         "# 标题\n\n" + "字" * 36 + " Windows\n",
         ["标题", "", "字" * 36, "Windows"]),
        ("a path that fits a line is not broken, even beside Chinese",
         "# 标题\n\n" + "字" * 30 + "通常是 C:\\Users\\用户名\\AppData\\Local\\Temp。\n",
         ["标题", "", "字" * 30 + "通常是", "C:\\Users\\用户名\\AppData\\Local\\Temp。"]),
        ("items hang under their mark, nested ones under the text above",
         "# 标题\n\n- " + "字" * 40 + "\n  1. 甲\n  2. " + "字" * 40 + "\n- 乙\n",
         ["标题", "", "· " + "字" * 36, "   字字字字",
          "   1. 甲", "   2. " + "字" * 35, "      " + "字" * 5, "· 乙"]),
    ]

    def test_cases(self):
        for what, markdown, lines in self.CASES:
            with self.subTest(what):
                self.assertEqual(text_of(markdown), lines)

    def test_a_path_longer_than_a_line_is_broken_after_a_separator(self):
        path = "C:\\" + "\\".join(["folder%02d" % number for number in range(12)])
        lines = text_of("# 标题\n\n- 路径 " + path + "。\n")[2:]
        self.assertTrue(all(columns(line) <= 76 for line in lines), lines)
        self.assertTrue(lines[0].endswith("\\"), lines)
        self.assertEqual("".join(line.strip() for line in lines), "· 路径 " + path + "。")

    def test_no_line_begins_with_a_closing_mark_wherever_it_falls(self):
        for mark in CLOSING:
            for length in range(70, 80):
                with self.subTest(mark=mark, length=length):
                    lines = text_of("# 标题\n\n- " + "字" * length + mark + "字" * 5 + "\n")
                    for line in lines:
                        self.assertLessEqual(columns(line), 76, line)
                        self.assertNotIn(line.lstrip()[:1], CLOSING, line)

    def test_chinese_numbers(self):
        for number, text in [(1, "一"), (10, "十"), (11, "十一"), (20, "二十"), (23, "二十三")]:
            with self.subTest(number=number):
                self.assertEqual(guide_as_text.chinese_number(number), text)

    def run_converter(self, markdown):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "guide.md")
            output = os.path.join(folder, "guide.txt")
            with open(source, "w", encoding="utf-8") as out:
                out.write(markdown)
            result = subprocess.run([sys.executable, CONVERTER, source, output],
                                    capture_output=True, text=True)
            return result, os.path.exists(output)

    def test_what_cannot_be_shown_is_refused_and_nothing_written(self):
        # (what, Markdown, exit status, what the message names)
        cases = [
            ("a character GBK lacks", "# 标题\n\n一\n\n点 • 这里\n", 3, "line 5 holds “•” (U+2022)"),
            ("a table", "# 标题\n\n| a | b |\n", 1, "line 3: tables"),
            ("code", "# 标题\n\n```\nx\n```\n", 1, "line 3: tables, code"),
            ("a fourth level", "# 标题\n\n#### 细\n", 1, "line 3"),
            ("no title first", "## 甲\n", 1, "line 1"),
        ]
        for what, markdown, status, named in cases:
            with self.subTest(what):
                result, written = self.run_converter(markdown)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(named, result.stderr)
                self.assertFalse(written)


def good_guide():
    return [
        "Crumvex 使用说明",
        "",
        "【使用前必读】",
        "",
        "1. 删除的文件无法找回。",
        "2. 每次清理都会清空所有磁盘的回收站。",
        "3. 默认 1000 毫秒，每秒清理一次。",
        "",
        "一、安装与启动",
        "",
        "· " + "字" * 36,
    ]


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("gbk")


class Check(unittest.TestCase):
    def check(self, data):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "使用说明.txt")
            with open(path, "wb") as out:
                out.write(data)
            return subprocess.run([sys.executable, CHECK, path], capture_output=True, text=True)

    def test_a_good_guide_passes(self):
        result = self.check(crlf(good_guide()))
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_fault_is_named(self):
        def replaced(index, line):
            lines = good_guide()
            lines[index] = line
            return crlf(lines)

        # (what, the file, what the message names)
        cases = [
            ("a byte-order mark", b"\xef\xbb\xbf" + crlf(good_guide()), "byte-order mark"),
            ("UTF-8 text", "\r\n".join(good_guide()).encode("utf-8") + b"\r\n", "no GBK text"),
            ("an LF alone", crlf(good_guide()).replace(b"\r\n", b"\n", 2), "line 2: ends with LF"),
            ("no line end at the end", crlf(good_guide())[:-2], "the last line has no line end"),
            ("a Chinese line of 78 columns", replaced(10, "字" * 39), "line 11: 78 columns"),
            ("a tab", replaced(10, "\t字"), "line 11: a tab"),
            ("a heading mark", replaced(8, "## 安装"), "line 9: Markdown"),
            ("a list mark", replaced(10, "  - 字"), "line 11: Markdown"),
            ("a quote mark", replaced(10, "> 字"), "line 11: Markdown"),
            ("a link", replaced(10, "见[说明](a.md)"), "line 11: Markdown"),
            ("bold", replaced(10, "**字**"), "line 11: Markdown"),
            ("code", replaced(10, "`dir`"), "line 11: Markdown"),
            ("no warning", crlf(good_guide()[:2] + [""] * 14 + good_guide()[2:]),
             "do not warn that deleted files cannot be recovered"),
            ("no word of the recycle bins", replaced(5, "2. 每次清理。"),
             "that the recycle bins are emptied"),
        ]
        for what, data, named in cases:
            with self.subTest(what):
                result = self.check(data)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(named, result.stderr)

    def test_the_guide_of_this_tree_passes_as_packaged(self):
        with tempfile.TemporaryDirectory() as folder:
            output = os.path.join(folder, "使用说明.txt")
            made = subprocess.run([sys.executable, CONVERTER, GUIDE, output],
                                  capture_output=True, text=True)
            self.assertEqual(made.returncode, 0, made.stderr)
            result = subprocess.run([sys.executable, CHECK, output], capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
