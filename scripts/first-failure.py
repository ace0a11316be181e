#!/usr/bin/env python3
"""Prints one test's failure from a ctest JUnit file: its name and the last lines of its
output (where gtest names the failing case). Used by scripts/test.sh for a test program
that failed its first run and passed the second; with --passed it only tells (exit 0)
whether the test passed in that run."""
import sys
import xml.etree.ElementTree as ET

LAST_LINES = 40


def main(path, name):
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError) as error:
        print(f"   {name}: (its first output could not be read: {error})")
        return
    for case in root.iter("testcase"):
        if case.get("name") != name:
            continue
        output = "\n".join(
            (element.text or "") for element in case if element.tag in ("system-out", "failure")
        )
        failed = [line for line in output.splitlines() if "[  FAILED  ]" in line]
        print(f"-- {name}: first run failed" + (f" ({len(failed)} lines of [  FAILED  ])" if failed else ""))
        for line in output.splitlines()[-LAST_LINES:]:
            print(f"   {line}")
        return
    print(f"-- {name}: first run failed (not in {path})")


def passed(path, name):
    try:
        root = ET.parse(path).getroot()
    except (OSError, ET.ParseError):
        return False
    return any(case.get("name") == name and case.get("status") == "run"
               for case in root.iter("testcase"))


if __name__ == "__main__":
    if sys.argv[1] == "--passed":
        sys.exit(0 if passed(sys.argv[2], sys.argv[3]) else 1)
    main(sys.argv[1], sys.argv[2])
