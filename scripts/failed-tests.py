#!/usr/bin/env python3
"""Prints the own output of every test that failed in a ctest run, from its JUnit report.

    failed-tests.py REPORT.xml...

Of a GoogleTest program only the failed cases are shown (and what a crash left after its last
case), not the passing ones around them; each test's output is cut to its last lines.
"""

import sys
import xml.etree.ElementTree as ElementTree

MOST_LINES = 150
GTEST_FRAME = ("[==========]", "[----------]", "[  PASSED  ]", "Running main()", "Note: Google")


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
        elif not line.startswith(GTEST_FRAME) and line.strip():
            kept.append(line)
    return kept + (case or [])


def main(reports):
    for report in reports:
        for test in ElementTree.parse(report).iter("testcase"):
            if test.get("status") != "fail" and test.find("failure") is None:
                continue
            lines = failed_cases_only(test.findtext("system-out") or "")
            print(f"---- {test.get('name')} failed; its output:")
            if len(lines) > MOST_LINES:
                print(f"(the first {len(lines) - MOST_LINES} lines are in the full log)")
            print("\n".join(lines[-MOST_LINES:]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
