"""Tests of check_layering.py on small trees of its own.

    python3 -m unittest discover -s tests/layering -p 'test_*.py'
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent


class CheckLayeringTest(unittest.TestCase):
    def check(self, files):
        """Runs the check on a tree of the files; gives its exit code and its output."""
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                path = Path(root) / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text, encoding="utf-8")
            run = subprocess.run([sys.executable, str(HERE / "check_layering.py"), root],
                                 capture_output=True, text=True)
            return run.returncode, run.stdout

    def test_arrows_that_run_the_right_way_pass(self):
        code, _ = self.check({
            "app/program.cpp": '#include "cleaning/cleaning_cycle.h"\n#include "ids/main_window.h"\n',
            "cleaning/cycle.cpp": '#include "toolkit/toolkit.h"\n#include <vector>\n',
            "toolkit/win32/files.cpp": '#include <windows.h>\n#include "toolkit/picture/picture.h"\n'
                                       '#include "toolkit/internal/gbk_path.h"\n',
            "tests/anything.cpp": '#include "app/program.h"\n#include <windows.h>\n',
        })
        self.assertEqual(code, 0)

    def test_each_wrong_arrow_and_windows_header_is_named(self):
        cases = {
            "cleaning/x.cpp": ('#include "app/program.h"\n', "cleaning must not use app"),
            "about/x.cpp": ('#include "cleaning/folder_guard.h"\n', "about must not use cleaning"),
            "toolkit/x.cpp": ('#include "toolkit/win32/files.h"\n',
                              "toolkit must not use toolkit/win32"),
            "app/y.cpp": ('#include "toolkit/internal/menu_commands.h"\n',
                          "app must not use toolkit/internal"),
            "skin/x.cpp": ("#include <Windows.h>\n", "includes the Windows header <Windows.h>"),
            "toolkit/picture/x.cpp": ('#  include <wininet.h>\n', "<wininet.h>"),
        }
        for name, (text, named) in cases.items():
            with self.subTest(name):
                code, output = self.check({name: text})
                self.assertEqual(code, 1)
                self.assertIn(named, output)


if __name__ == "__main__":
    unittest.main()
