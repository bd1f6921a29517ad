#!/usr/bin/env python3
"""Runs end-to-end tests of Quorvik.exe under Wine on a virtual display.

  run_e2e.py --list [--with-app|--without-app]     names of the tests
  run_e2e.py --work DIR --driver EXE --probe EXE --runner EXE [--app EXE]
             [--source DIR] TEST...                 runs the tests

Exit status: 0 passed, 1 failed, 77 skipped (CTest's SKIP_RETURN_CODE).
"""

import argparse
import contextlib
import sys
import time
import traceback

import harness
import scenarios_app  # noqa: F401  (registers its tests)
import scenarios_tools  # noqa: F401

SKIPPED = 77


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", action="store_true")
    scope = parser.add_mutually_exclusive_group()
    scope.add_argument("--with-app", action="store_true")
    scope.add_argument("--without-app", action="store_true")
    parser.add_argument("--work")
    parser.add_argument("--driver")
    parser.add_argument("--probe")
    parser.add_argument("--runner")
    parser.add_argument("--app")
    parser.add_argument("--source", default=".")
    parser.add_argument("tests", nargs="*")
    return parser.parse_args(argv)


def list_tests(args):
    for name, (_, needs_app) in harness.TESTS.items():
        if needs_app and args.without_app:
            continue
        print(name)
    return 0


def run_one(args, name):
    function, _ = harness.TESTS[name]
    ctx = harness.Context(args, name)
    started = time.monotonic()
    try:
        with contextlib.ExitStack() as stack:
            ctx.setup(stack)
            function(ctx)
    except harness.Skip as reason:
        print(f"SKIP {name}: {reason}")
        return SKIPPED
    except Exception:  # a failed check or a broken step: both fail the test
        traceback.print_exc()
        print(f"FAIL {name} ({time.monotonic() - started:.1f} s); logs in {ctx.logs}")
        return 1
    print(f"PASS {name} ({time.monotonic() - started:.1f} s)")
    return 0


def main(argv):
    args = parse_args(argv)
    if args.list:
        return list_tests(args)
    missing = [flag for flag in ("work", "driver", "probe", "runner") if not getattr(args, flag)]
    unknown = [name for name in args.tests if name not in harness.TESTS]
    if missing or unknown or not args.tests:
        print(f"missing --{', --'.join(missing)}; unknown tests {unknown}" if missing or unknown
              else "name at least one test", file=sys.stderr)
        return 2
    results = [run_one(args, name) for name in args.tests]
    if any(result == 1 for result in results):
        return 1
    return SKIPPED if all(result == SKIPPED for result in results) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
