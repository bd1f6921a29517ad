"""Tests that need no Quorvik.exe: the driver against known windows, and
the headless runner under Wine against the native one."""

import json
import os
import pathlib
import random
import re
import subprocess

import fixtures
import reports
from harness import Skip, test
from wine_env import windows_path

PROBE_CLASS = "QuorvikProbe"
PROBE_BUTTON, PROBE_CHECK = 100, 101


@test("driver_selftest", needs_app=False)
def driver_selftest(ctx):
    """The driver clicks, reads, answers and types as the GUI tests need,
    shown on a probe program and on Wine's Notepad."""
    d = ctx.driver
    probe = ctx.session.start(ctx.args.probe, "window", name="probe-window",
                              stdout=subprocess.PIPE)
    win = d.ok("wait-window", PROBE_CLASS, "Probe", 20000)[0]
    d.ok("click", win, PROBE_BUTTON)
    d.ok("click", win, PROBE_CHECK)
    d.ok("wait-state", win, PROBE_CHECK, "checked", "1", 5000)
    assert d.text(win, PROBE_BUTTON) == "Press me"
    d.ok("click-caption", win, "minimize")
    d.ok("wait-state", win, 0, "iconic", "1", 5000)
    d.ok("syscommand", win, "restore")
    d.ok("wait-state", win, 0, "iconic", "0", 5000)
    d.ok("click-caption", win, "close")
    d.ok("wait-gone", win, 5000)
    out = probe.communicate(timeout=20)[0].decode()
    assert out.split() == ["clicked", "100", "clicked", "101", "closed"], out

    # A message box: its text is read and Cancel is pressed.
    box_probe = ctx.session.start(ctx.args.probe, "message", "Out of date", "Line one\r\nLine two",
                                  name="probe-message", stdout=subprocess.PIPE)
    box, text = d.ok("wait-message", "Out of date", 20000)
    assert text == "Line one\r\nLine two", repr(text)
    d.ok("answer", box, "cancel")
    assert box_probe.communicate(timeout=20)[0].decode().strip() == "cancel"

    # The open-file dialog: a path with a space is typed and opened.
    chosen = fixtures.write_lines(ctx.files / "sub folder" / "App One.vbp", ["Type=Exe"])
    open_probe = ctx.session.start(ctx.args.probe, "open", "Browse for file to process",
                                   name="probe-open", stdout=subprocess.PIPE)
    d.ok("open-file", "Browse for file to process", windows_path(chosen), 20000)
    answer = open_probe.communicate(timeout=20)[0].decode().strip()
    assert answer == windows_path(chosen), answer

    # The temporary folder of the prefix is the known one.
    temp = ctx.session.run(ctx.args.probe, "temp").stdout.decode().strip()
    assert temp.rstrip("\\") == windows_path(ctx.prefix.temp), temp

    # Notepad: found by its class, its edit control read, closed.
    shown = fixtures.write_lines(ctx.files / "note.txt", ["first line", "second line"])
    ctx.session.start("notepad.exe", windows_path(shown), name="notepad")
    viewer = d.ok("wait-window", "Notepad", "~note.txt", 20000)[0]
    edit = d.ok("find-control", viewer, "Edit", "*")[0]
    d.ok("wait-text", edit, 0, "first line\r\nsecond line\r\n", 5000)
    d.ok("close", viewer)
    d.ok("wait-gone", viewer, 5000)
    d.ok("wait-no-process", "notepad.exe", 5000)


def native_runner(ctx):
    path = os.environ.get("QUORVIK_NATIVE_REPORT") or \
        str(pathlib.Path(ctx.args.source) / "build" / "native" / "quorvik-report")
    if not os.access(path, os.X_OK):
        raise Skip(f"no native quorvik-report at {path} (set QUORVIK_NATIVE_REPORT)")
    return path


def message_lines(stderr):
    """The runner's message lines, without Wine's own notes."""
    return [line for line in stderr.decode("latin-1").splitlines()
            if line.startswith("quorvik-report: ")]


def comparison_cases(folder):
    """(mode, file, options) for modules, projects and refusals."""
    vb_module = fixtures.standard_module(folder / "modCalc.bas")
    form = fixtures.form_module(folder / "frmMain.frm")
    klass = fixtures.class_module(folder / "clsItem.cls")
    big = fixtures.write_lines(folder / "modBig.bas", fixtures.generated_module(
        random.Random(7), "modBig", 3000))
    old = fixtures.write_lines(folder / "modOld.bas", ["VERSION 2.00", "Sub Main ()", "End Sub"])
    source = fixtures.write_lines(folder / "tool.cpp", fixtures.c_source("tool.cpp"))
    header = fixtures.write_lines(folder / "tool.h", ["#pragma once", "", "int run(void);"])
    control = fixtures.write_lines(folder / "Ctl1.ctl", ["VERSION 5.00"])
    project = fixtures.small_vb_project(folder / "vbp")
    group = fixtures.vb_group(folder / "vbg")
    c_project = fixtures.c_project(folder / "dsp")
    every = ("--auto", "--blank", "--comments")
    return [
        ("vb", vb_module, ()), ("vb", vb_module, every), ("vb", form, ("--auto",)),
        ("vb", klass, ("--comments",)), ("vb", big, every), ("vb", old, ()),
        ("vb", control, ()), ("vb", project, ("--blank",)), ("vb", group, every),
        ("c", source, ()), ("c", source, ("--blank", "--comments")), ("c", header, ()),
        ("c", c_project, ("--blank",)), ("c", vb_module, ()),
    ]


@test("runner_matches_native", needs_app=False)
def runner_matches_native(ctx):
    """quorvik-report.exe under Wine writes, for the same file and options,
    the report the native build writes, with the same messages and exit
    status. Both are given the same Z: path and the same date text."""
    native = native_runner(ctx)
    date = "Tuesday, 5 Mar 2024  2:07 PM"
    for index, (mode, path, options) in enumerate(comparison_cases(ctx.files)):
        what = f"--mode {mode} {' '.join(options)} {path.name}"
        out_wine = ctx.files / f"wine-{index}.txt"
        out_native = ctx.files / f"native-{index}.txt"
        common = ["--mode", mode, *options, "--date", date]
        wine = ctx.session.run(ctx.args.runner, *common, "--output", windows_path(out_wine),
                               windows_path(path))
        host = subprocess.run([native, *common, "--paths", "windows", "--output",
                               str(out_native), windows_path(path)],
                              capture_output=True, timeout=120)
        assert wine.returncode == host.returncode, \
            f"{what}: exit {wine.returncode} under Wine, {host.returncode} natively"
        assert message_lines(wine.stderr) == message_lines(host.stderr), \
            f"{what}: messages differ\n{message_lines(wine.stderr)}\n{message_lines(host.stderr)}"
        if host.returncode == 2:
            continue
        reports.assert_same_apart_from_date(reports.report_lines(out_wine),
                                            reports.report_lines(out_native), what)
        assert out_wine.read_bytes() == out_native.read_bytes(), f"{what}: the date lines differ"
        print(f"same report: {what}")
    compare_dated_reports(ctx, native)


DATE_LINE = re.compile(r"^[A-Z][a-z]+day, [1-3]?[0-9] [A-Z][a-z]{2} [0-9]{4}  "
                       r"(1[0-2]|[1-9]):[0-5][0-9] [AP]M$")


def compare_dated_reports(ctx, native):
    """Without --date each writes the clock's date line in the same form;
    the rest of the report is the same."""
    module = fixtures.standard_module(ctx.files / "modDated.bas")
    source = fixtures.write_lines(ctx.files / "dated.c", fixtures.c_source("dated.c"))
    for mode, path in (("vb", module), ("c", source)):
        out_wine, out_native = ctx.files / f"dated-wine-{mode}.txt", ctx.files / f"dated-{mode}.txt"
        wine = ctx.session.run(ctx.args.runner, "--mode", mode, "--output",
                               windows_path(out_wine), windows_path(path))
        host = subprocess.run([native, "--mode", mode, "--output", str(out_native),
                               windows_path(path)], capture_output=True, timeout=120)
        assert wine.returncode == host.returncode == 0, (wine.stderr, host.stderr)
        wine_lines, host_lines = reports.report_lines(out_wine), reports.report_lines(out_native)
        reports.assert_same_apart_from_date(wine_lines, host_lines, f"{path.name}, dated")
        for lines in (wine_lines, host_lines):
            assert DATE_LINE.match(lines[0]), f"date line {lines[0]!r}"
        print(f"same report apart from the date line: --mode {mode} {path.name} "
              f"({wine_lines[0]!r} and {host_lines[0]!r})")


@test("runner_estate_matches_native", needs_app=False)
def runner_estate_matches_native(ctx):
    """quorvik-report.exe walks a folder under Wine as the native build does:
    with --format json (Windows paths, the default on Windows) it writes the
    document the native build writes with --paths windows, and the same in
    CSV, in the HTML page and in text, with the same messages and exit
    status."""
    native = native_runner(ctx)
    folder = fixtures.estate(ctx.files / "estate")
    date = "Tuesday, 5 Mar 2024  2:07 PM"
    for options in (["--format", "json", "--orphans"], ["--format", "csv", "--blank"],
                    ["--date", date], ["--format", "json", "--strict", "--mode", "c"],
                    ["--format", "html", "--orphans", "--date", date],
                    ["--format", "csv", "--configuration", "Release|Win32", "--mode", "c"]):
        what = " ".join(options)
        wine = ctx.session.run(ctx.args.runner, *options, windows_path(folder))
        host = subprocess.run([native, *options, "--paths", "windows", str(folder)],
                              capture_output=True, timeout=120)
        assert wine.returncode == host.returncode, \
            f"{what}: exit {wine.returncode} under Wine, {host.returncode} natively"
        assert message_lines(wine.stderr) == message_lines(host.stderr), \
            f"{what}: messages differ\n{message_lines(wine.stderr)}\n{message_lines(host.stderr)}"
        if "json" in options:
            document = json.loads(wine.stdout)
            assert document == json.loads(host.stdout), f"{what}: the documents differ"
            assert document["projects"], f"{what}: no project was reached"
        assert wine.stdout == host.stdout, f"{what}: the output differs"
        print(f"same output: {what} ({len(wine.stdout)} bytes, exit {wine.returncode})")


@test("runner_code_pages_match_native", needs_app=False)
def runner_code_pages_match_native(ctx):
    """Projects in the code page of the machine that wrote them (one of each
    family: single bytes, GB, Shift-JIS, EUC-JP, Big5, Korean) name the same
    files under Wine, through the system's code pages, as natively, through
    the C library's: quorvik-report.exe finds and counts every source, in
    JSON, CSV and text alike, with no message."""
    native = native_runner(ctx)
    folder = fixtures.code_pages(ctx.files / "code pages")
    date = "Tuesday, 5 Mar 2024  2:07 PM"
    for options in (["--format", "json"], ["--format", "csv"], ["--date", date]):
        what = " ".join(options)
        wine = ctx.session.run(ctx.args.runner, *options, windows_path(folder))
        host = subprocess.run([native, *options, "--paths", "windows", str(folder)],
                              capture_output=True, timeout=120)
        assert wine.returncode == host.returncode == 0, \
            f"{what}: exit {wine.returncode} under Wine, {host.returncode} natively\n{wine.stderr}"
        assert message_lines(wine.stderr) == message_lines(host.stderr) == [], \
            f"{what}: messages\n{message_lines(wine.stderr)}\n{message_lines(host.stderr)}"
        assert wine.stdout == host.stdout, f"{what}: the output differs"
        if "json" in options:
            projects = json.loads(wine.stdout)["projects"]
            assert len(projects) == len(fixtures.CODE_PAGE_NAMES) + 1, projects
            for project in projects:
                files = [m["file"] for m in project["modules"] if m["status"] == "counted"]
                assert len(files) == 1, project
            named = {p["file"].rsplit("\\", 2)[1]: p["modules"][0]["file"] for p in projects}
            for declared, _, name in fixtures.CODE_PAGE_NAMES:
                assert named[declared.lower()].endswith(f"\\{name}.c"), (declared, named)
        print(f"same output: {what} ({len(wine.stdout)} bytes)")


@test("runner_relative_project", needs_app=False)
def runner_relative_project(ctx):
    """Regression: quorvik-report.exe given a relative project path looked
    its sources up at the drive's root ("\\util.c"), and counted nothing.
    Every input is made a full path first, as the open-file dialog does."""
    project = fixtures.c_project(ctx.files / "rel")
    wine = ctx.session.run(ctx.args.runner, "--mode", "c", "--format", "csv", "--paths",
                           "windows", project.name, cwd=project.parent)
    assert wine.returncode == 0, (wine.returncode, wine.stderr)
    rows = wine.stdout.decode().splitlines()[1:]
    folder = windows_path(project.parent)
    files = sorted(row.split(",")[3] for row in rows)
    assert files == sorted(f"{folder}\\{name}" for name in
                           ("main.cpp", "util.c", "include\\util.h")), rows
    assert all(",counted," in row for row in rows), rows
    text = ctx.session.run(ctx.args.runner, "--mode", "c", project.name, cwd=project.parent)
    assert f"Module Name:  {folder}\\util.c".encode() in text.stdout, text.stdout
    print(f"relative {project.name} counted {len(rows)} sources in {folder}")


@test("runner_diff_matches_native", needs_app=False)
def runner_diff_matches_native(ctx):
    """quorvik-report.exe diff under Wine compares two releases of the estate
    as the native build does: two folders counted on the spot, a folder
    against a saved inventory, in text and JSON, with the same exit status;
    the module renamed on disk is found by its bytes, and --strict fails on
    the module the release deleted."""
    native = native_runner(ctx)
    old = fixtures.estate(ctx.files / "v1" / "estate")
    new = fixtures.estate(ctx.files / "v2" / "estate")
    (new / "vb" / "Lib" / "clsItem.cls").rename(new / "vb" / "Lib" / "clsEntry.cls")
    lib = new / "vb" / "Lib" / "Lib.vbp"
    lib.write_bytes(lib.read_bytes().replace(b"clsItem.cls", b"clsEntry.cls"))
    (new / "shared" / "modShared.bas").write_bytes(
        (new / "shared" / "modShared.bas").read_bytes() + b"' one line more\r\n")
    (new / "c" / "build" / "extra.cpp").unlink()
    saved = ctx.files / "v1.json"
    host = subprocess.run([native, "--format", "json", "--paths", "windows", "-o", str(saved),
                           str(old)], capture_output=True, timeout=120)
    assert host.returncode == 0, host.stderr
    # Named alike, relative to the same folder, the sides are named alike
    # in both diffs.
    for options in ([], ["--format", "json"], ["--strict", "--format", "csv"]):
        for sides in (("v1/estate", "v2/estate"), ("v1.json", "v2/estate")):
            what = " ".join(options + list(sides))
            wine = ctx.session.run(ctx.args.runner, "diff", "-q", *options, *sides,
                                   cwd=ctx.files)
            host = subprocess.run([native, "diff", "-q", *options, "--paths", "windows",
                                   *sides], capture_output=True, timeout=120, cwd=ctx.files)
            assert wine.returncode == host.returncode, \
                f"{what}: exit {wine.returncode} under Wine, {host.returncode} natively"
            assert wine.returncode == (1 if "--strict" in options else 0), (what, wine.stderr)
            assert wine.stdout == host.stdout, f"{what}: the diffs differ"
            if "json" in options:
                modules = json.loads(wine.stdout)["modules"]
                renamed = [m for m in modules if m["status"] == "renamed"]
                assert [m["new"]["file"].rsplit("\\", 1)[1] for m in renamed] == \
                    ["clsEntry.cls"], renamed
            print(f"same diff: {what} ({len(wine.stdout)} bytes, exit {wine.returncode})")
