#!/usr/bin/env python3
"""Times one Start press of Quorvik.exe on a generated 1,000,000-line Visual
Basic project (200 modules) against quorvik-report.exe on the same project
under the same Wine, and prints both times and their ratio.

  bench_gui.py [--build build/mingw] [--work DIR] [--runs 3]

The GUI time runs from the click on Start to the moment Notepad's process
exists, which is after the closing block has been written. The runner time
is the runner's whole life under an already running Wine server; the time
Wine takes to start a trivial program is printed beside it. Not a test: it
asserts nothing about speed.
"""

import argparse
import contextlib
import pathlib
import sys
import time

import fixtures
import reports
from driver_client import Driver
from harness import CMD_FILE_OPEN, CMD_START, BROWSE_TITLE, MAIN_CAPTION, MAIN_CLASS
from wine_env import VirtualDisplay, WinePrefix, WineSession, windows_path

MODULES, LINES_PER_MODULE = 200, 5000
TARGET_RATIO = 1.25


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/mingw", help="the MinGW build folder")
    parser.add_argument("--work", help="work folder (default: BUILD/e2e/work)")
    parser.add_argument("--runs", type=int, default=3, help="runs of each; the best counts")
    return parser.parse_args()


def time_runner(session, runner, project, output):
    result = session.run(runner, "--mode", "vb", "--output", windows_path(output),
                         windows_path(project), timeout=600)
    assert result.returncode == 0, result.stderr
    return result.seconds


def time_gui(session, driver, app_exe, project, temp):
    """One Start press, timed; returns (seconds, report path)."""
    before = set(temp.glob("_*.tmp"))
    app = session.start(app_exe, name="Quorvik")
    win = driver.ok("wait-window", MAIN_CLASS, MAIN_CAPTION, 30000)[0]
    driver.ok("click", win, CMD_FILE_OPEN)
    driver.ok("open-file", BROWSE_TITLE, windows_path(project), 10000)
    driver.ok("wait-no-window", "#32770", BROWSE_TITLE, 10000)
    driver.ok("wait-text", win, 1005, "~.vbp", 10000)
    milliseconds = int(driver.ok("click-and-time", win, CMD_START, "notepad.exe", 600000)[0])
    driver.ok("wait-window", "Notepad", "*", 30000)
    report = (set(temp.glob("_*.tmp")) - before).pop()
    for viewer in [w for w in driver.windows() if w["cls"] == "Notepad"]:
        driver.ok("close", viewer["hwnd"])
    driver.ok("wait-no-process", "notepad.exe", 10000)
    driver.ok("close", win)
    app.wait(timeout=30)
    return milliseconds / 1000, report


def main():
    args = parse_args()
    build = pathlib.Path(args.build).resolve()
    work = pathlib.Path(args.work or build / "e2e" / "work").resolve()
    runner, app_exe = build / "quorvik-report.exe", build / "app" / "Quorvik.exe"
    driver_exe, probe = build / "e2e" / "quorvik-driver.exe", build / "e2e" / "quorvik-e2e-probe.exe"
    prefix = WinePrefix(work)
    with contextlib.ExitStack() as stack:
        stack.enter_context(prefix.locked())
        prefix.ensure()
        project = fixtures.large_vb_project(work / "files" / "bench-1m", MODULES, LINES_PER_MODULE)
        display = stack.enter_context(VirtualDisplay())
        session = stack.enter_context(WineSession(prefix, display, work / "logs" / "bench"))
        driver = Driver(session, driver_exe)
        stack.callback(driver.close)
        startup = min(session.run(probe, "temp").seconds for _ in range(args.runs))
        expected = work / "files" / "bench-1m-runner.txt"
        runner_s = min(time_runner(session, runner, project, expected) for _ in range(args.runs))
        gui_runs = [time_gui(session, driver, app_exe, project, prefix.temp)
                    for _ in range(args.runs)]
        gui_s = min(seconds for seconds, _ in gui_runs)
        for _, report in gui_runs:
            reports.assert_same_apart_from_date(reports.report_lines(report),
                                                reports.report_lines(expected), "GUI vs runner")
    lines = sum(1 for _ in project.parent.glob("*.bas"))
    print(f"project: {project} ({lines} modules, {MODULES * LINES_PER_MODULE:,} lines or more)")
    print(f"quorvik-report.exe: {runner_s:.3f} s (best of {args.runs}; "
          f"a trivial program's start under Wine: {startup:.3f} s)")
    print(f"Quorvik.exe Start -> report written and Notepad started: {gui_s:.3f} s "
          f"(best of {args.runs})")
    ratio = gui_s / runner_s
    print(f"ratio GUI / runner: {ratio:.2f} (target at most {TARGET_RATIO}: "
          f"{'met' if ratio <= TARGET_RATIO else 'not met'})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
