#!/usr/bin/env python3
"""Prints the own output of every test that failed in a ctest run, from its JUnit report.

    failed-tests.py [LOG] REPORT.xml...

Of a GoogleTest program only the failed cases are shown (and what a crash left after its last
case), not the passing ones around them; each test's output is cut to its last lines. Why ctest
failed it (Failed, Timeout, ...) comes from its line in LOG, ctest's own output.
"""

import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

MOST_LINES = 150
GTEST_FRAME = ("[==========]", "[----------]", "[  PASSED  ]", "Running main()", "Note: Google",
               "[  FAILED  ] ", " 1 FAILED TEST")


def failed_cases_only(output):
    """The lines of the failed GoogleTest cases; everything when it is no GoogleTest output."""
    lines = output.splitlines()
    if not any(line.startswith("[ RUN      ]") for line in lines):
        return lines
    kept, case = [], None
    for line in lines:
        if line.startswith("[ RUN      ]"):
            case = [line]
        elif case is not None:
            case.append(line)
            if line.startswith("[       OK ]"):
                case = None
            elif line.startswith("[  FAILED  ]"):
                kept += case
                case = None
        elif not line.startswith(GTEST_FRAME) and not re.match(r"^ \d+ FAILED TESTS?$", line) \
                and line.strip():
            kept.append(line)
    return kept + (case or [])


def ctest_reasons(log):
    """What ctest said of each failed test: Failed, Timeout, Exception, ..."""
    reasons = {}
    for match in re.finditer(r"Test +#\d+: (\S+) \.*\*{3}(\w[\w ]*?) +[\d.]+ sec", log):
        reasons[match.group(1)] = match.group(2)
    return reasons


def main(arguments):
    log = arguments[0] if arguments and not arguments[0].endswith(".xml") else None
    reports = arguments[1:] if log else arguments
    reasons = ctest_reasons(Path(log).read_text(errors="replace")) if log else {}
    for report in reports:
        for test in ElementTree.parse(report).iter("testcase"):
            if test.get("status") != "fail" and test.find("failure") is None:
                continue
            lines = failed_cases_only(test.findtext("system-out") or "")
            name = test.get("name")
            print(f"---- {name}: {reasons.get(name, 'Failed')}; its output:")
            if not lines:
                print("(none)")
            elif len(lines) > MOST_LINES:
                print(f"(the first {len(lines) - MOST_LINES} lines are in the full log)")
            if lines:
                print("\n".join(lines[-MOST_LINES:]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
