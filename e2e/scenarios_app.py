"""Tests of Quorvik.exe operated as a person would: through its window, the
open-file dialog, its message boxes and the Notepad it opens."""

import pathlib

import fixtures
import reports
from harness import (BROWSE_TITLE, C_EXTENSIONS, CHK_AUTO, CHK_BLANK, CHK_COMMENTS,
                     CMD_FILE_OPEN, CMD_REVIEW, CMD_START, CMD_TERMINATE, LBL_DISCLAIMER,
                     LBL_TYPE_OF_CODE, MAIN_CLASS, NOTICE, OPT_C, OPT_VB, REVIEW_TITLE,
                     STEP_TIMEOUT_MS, TXT_FILENAME, VB_EXTENSIONS, test)
from wine_env import windows_path

WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x40000, 0x20000, 0x10000
ES_READONLY = 0x800
OPTIONS = (CHK_AUTO, CHK_BLANK, CHK_COMMENTS)
EVERY_OPTION = ("--auto", "--blank", "--comments")

# The long run: ten large modules, each listed a hundred times, so that Stop
# and the close box land mid-run (about four seconds under Wine).
LONG_DISTINCT, LONG_REPEATS = 10, 100
LONG_MODULES = LONG_DISTINCT * LONG_REPEATS


def style(app, control_id):
    return int(app.state(control_id)["style"], 16)


def assert_idle_notice(app):
    assert app.text(LBL_DISCLAIMER) == NOTICE, repr(app.text(LBL_DISCLAIMER))
    assert app.text(CMD_START) == "Start"


@test("startup_state")
def startup_state(ctx):
    """After start-up: the caption, Visual Basic mode, three options off, an
    empty file box, the notice; fixed frame with a minimise box only."""
    app = ctx.start_app()
    d = ctx.driver
    assert d.ok("find-window", MAIN_CLASS, "Quorvik v1.0")[0] == app.win
    assert app.checked(OPT_VB) and not app.checked(OPT_C)
    for option in OPTIONS:
        assert not app.checked(option) and app.enabled(option), option
    assert app.text(TXT_FILENAME) == ""
    assert style(app, TXT_FILENAME) & ES_READONLY
    assert_idle_notice(app)
    assert app.text(LBL_TYPE_OF_CODE) == VB_EXTENSIONS
    assert app.enabled(CMD_REVIEW) and app.enabled(CMD_TERMINATE)
    frame = style(app, 0)
    assert frame & WS_MINIMIZEBOX and not frame & WS_MAXIMIZEBOX and not frame & WS_THICKFRAME
    d.ok("hover", app.win, CMD_START)
    d.ok("tooltip", app.win, "Start processing this report", STEP_TIMEOUT_MS)
    d.ok("hover", app.win, LBL_DISCLAIMER)  # the tip goes before the picture is taken
    d.ok("wait-no-window", "tooltips_class32", "*", STEP_TIMEOUT_MS)
    ctx.screenshot("idle", app.win)
    ctx.screenshot("idle-desktop")


# The layout in twips: control id, container id (0 for the window), left,
# top, width, height. A picture box takes the size of its picture, so only
# its place is checked.
LAYOUT = [
    (1001, 0, 840, 120, 5295, 735), (1002, 0, 240, 240, None, None),
    (1003, 0, 120, 840, 6015, 2955), (1004, 1003, 240, 240, 5055, 255),
    (1005, 1003, 120, 480, 5175, 285), (1006, 1003, 5400, 360, 495, 465),
    (1007, 1003, 120, 840, 2775, 1935), (1010, 1007, 240, 360, 1935, 255),
    (1011, 1007, 240, 600, 2415, 255), (1012, 1007, 240, 840, 1215, 255),
    (1013, 1007, 240, 1200, 2295, 615), (1014, 1003, 3120, 840, 2775, 1095),
    (1020, 1014, 480, 360, 1335, 255), (1021, 1014, 480, 600, 1335, 255),
    (1030, 1003, 3120, 2160, 615, 615), (1031, 1003, 4020, 2160, 1035, 615),
    (1032, 1003, 5280, 2160, 615, 615), (1040, 0, 120, 3900, 6015, 675),
    (1041, 0, 300, 4620, 5655, 255),
]
TWIPS_PER_PIXEL = 15  # 96 dots per inch, as in the test prefix


def layout_in_pixels():
    """Each control's expected place within the window's client area."""
    places = {0: (0, 0)}
    expected = {}
    for cid, container, left, top, width, height in LAYOUT:
        base_left, base_top = places[container]
        place = (base_left + left // TWIPS_PER_PIXEL, base_top + top // TWIPS_PER_PIXEL)
        places[cid] = place
        size = None if width is None else (width // TWIPS_PER_PIXEL, height // TWIPS_PER_PIXEL)
        expected[cid] = (place, size)
    return expected


@test("layout")
def layout(ctx):
    """Every control at its place and size (within a pixel), and the inner
    area of the window 6255 x 4905 twips."""
    app = ctx.start_app()
    client_width, client_height = map(int, ctx.driver.ok("geometry", app.win)[:2])
    assert (client_width, client_height) == (6255 // TWIPS_PER_PIXEL, 4905 // TWIPS_PER_PIXEL), \
        (client_width, client_height)
    found = {row["id"]: row for row in ctx.driver.controls(app.win)}
    wrong = []
    for cid, (place, size) in layout_in_pixels().items():
        row = found.get(cid)
        if row is None:
            wrong.append(f"{cid}: missing")
            continue
        got_place, got_size = (row["left"], row["top"]), (row["width"], row["height"])
        off = max(abs(a - b) for a, b in zip(place + (size or got_size), got_place + got_size))
        if off > 1:
            wrong.append(f"{cid}: at {got_place} size {got_size}, expected {place} size {size}")
    assert not wrong, "controls out of place:\n" + "\n".join(wrong)


@test("window_centred")
def window_centred(ctx):
    """The window opens centred on the screen."""
    app = ctx.start_app()
    _, _, left, top, width, height = map(int, ctx.driver.ok("geometry", app.win))
    screen_width, screen_height = 1024, 768
    assert abs(left - (screen_width - width) // 2) <= 1, (left, width)
    assert abs(top - (screen_height - height) // 2) <= 1, (top, height)


@test("mode_switch")
def mode_switch(ctx):
    """C or CPP mode greys out "Auto generated code" but keeps its check
    mark; a mode change empties the file box; back in Visual Basic mode the
    box is live again."""
    app = ctx.start_app()
    module = fixtures.standard_module(ctx.files / "modA.bas")
    app.set_option(CHK_AUTO, True)
    app.browse(module)
    assert app.text(TXT_FILENAME) != ""
    app.choose_mode(OPT_C)
    assert not app.checked(OPT_VB)
    assert app.text(LBL_TYPE_OF_CODE) == C_EXTENSIONS
    assert not app.enabled(CHK_AUTO) and app.checked(CHK_AUTO)
    assert app.text(TXT_FILENAME) == ""
    app.choose_mode(OPT_VB)
    assert app.enabled(CHK_AUTO) and app.checked(CHK_AUTO)
    assert app.text(LBL_TYPE_OF_CODE) == VB_EXTENSIONS


@test("file_missing")
def file_missing(ctx):
    """Start with nothing chosen: "Must have a file to process.", then idle."""
    app = ctx.start_app()
    app.click(CMD_START)
    box, text = ctx.driver.ok("wait-message", "File missing", STEP_TIMEOUT_MS)
    assert text == "Must have a file to process.", repr(text)
    ctx.driver.ok("answer", box, "ok")
    app.wait_idle()
    assert ctx.new_reports() == [], "a report was written without a file"


@test("ctl_refused")
def ctl_refused(ctx):
    """A .ctl chosen in Visual Basic mode is refused with its full path; the
    file box is emptied and the dialog comes back; Cancel then leaves
    nothing chosen."""
    app = ctx.start_app()
    control = fixtures.write_lines(ctx.files / "Ctl1.ctl", ["VERSION 5.00"])
    app.click(CMD_FILE_OPEN)
    ctx.driver.ok("open-file", BROWSE_TITLE, windows_path(control), STEP_TIMEOUT_MS)
    box, text = ctx.driver.ok("wait-message", "Invalid file", STEP_TIMEOUT_MS)
    assert text == windows_path(control) + "\r\nis not a valid Visual Basic file", repr(text)
    ctx.driver.ok("answer", box, "ok")
    dialog = ctx.driver.ok("wait-window", "#32770", BROWSE_TITLE, STEP_TIMEOUT_MS)[0]
    assert app.text(TXT_FILENAME) == ""
    ctx.driver.ok("answer", dialog, "cancel")
    app.click(CMD_START)
    box, text = ctx.driver.ok("wait-message", "File missing", STEP_TIMEOUT_MS)
    ctx.driver.ok("answer", box, "ok")
    app.wait_idle()


def check_run_against_runner(ctx, app, path, mode, options, name_label):
    """Start → Notepad on the new report in the temporary folder; the report
    is the runner's for the same file and options; the file box showed the
    name line's short form of the path."""
    viewer, report = app.run_to_viewer()
    assert report.parent == ctx.prefix.temp
    gui = reports.report_lines(report)
    expected, _ = ctx.run_runner(mode, path, *options)
    reports.assert_same_apart_from_date(gui, expected, f"{path.name} in {mode} mode")
    assert reports.has_closing_block(gui)
    if name_label:
        assert expected[6] == name_label + app.text(TXT_FILENAME), (expected[6], app.text(TXT_FILENAME))
    ctx.driver.ok("close", viewer)
    ctx.driver.ok("wait-gone", viewer, STEP_TIMEOUT_MS)
    app.wait_idle()
    return gui


@test("vbp_report_matches_runner")
def vbp_report_matches_runner(ctx):
    app = ctx.start_app()
    project = fixtures.small_vb_project(ctx.files / "Inventory Project")
    for option in OPTIONS:
        app.set_option(option, True)
    app.browse(project)
    gui = check_run_against_runner(ctx, app, project, "vb", EVERY_OPTION, "   VBP Name:  ")
    assert len(reports.module_blocks(gui[7:-reports.CLOSING_LINES], 0,
                                     reports.VB_BLOCK_LINES)) == 3


@test("dsp_report_c_mode")
def dsp_report_c_mode(ctx):
    app = ctx.start_app()
    project = fixtures.c_project(ctx.files / "tool")
    app.choose_mode(OPT_C)
    app.set_option(CHK_BLANK, True)
    app.browse(project)
    gui = check_run_against_runner(ctx, app, project, "c", ("--blank",), "   DSP Name:  ")
    assert len(reports.module_blocks(gui[7:-reports.CLOSING_LINES], 0,
                                     reports.C_BLOCK_LINES)) == 3


@test("vbg_group_run")
def vbg_group_run(ctx):
    app = ctx.start_app()
    group = fixtures.vb_group(ctx.files / "suite")
    app.set_option(CHK_COMMENTS, True)
    app.browse(group)
    gui = check_run_against_runner(ctx, app, group, "vb", ("--comments",), "   VBG Name:  ")
    subtotals = [line for line in gui if line.endswith("  Sub-total for project ")]
    assert len(subtotals) == 2, subtotals


def long_project(ctx):
    """The long project and the runner's full report of it, both made once."""
    folder = ctx.work / "files" / "long-run"
    project = fixtures.repeated_module_project(folder, LONG_DISTINCT, LONG_REPEATS)
    # The expected report is made again whenever the runner is rebuilt.
    runner = pathlib.Path(ctx.args.runner).stat()
    expected = folder / f"expected-{runner.st_size}-{runner.st_mtime_ns}.txt"
    if not expected.exists():
        for stale in folder.glob("expected-*.txt"):
            stale.unlink()
        ctx.run_runner("vb", project, output=folder / "expected.part")
        (folder / "expected.part").rename(expected)
    return project, reports.report_lines(expected)


def wait_running(ctx, app):
    """Start, then wait until a module's path shows in the notice label."""
    app.start()
    status = app.wait_text(LBL_DISCLAIMER, "~.bas", 30000)
    assert status.startswith("\r\n"), repr(status)
    assert not app.enabled(CMD_REVIEW) and not app.enabled(CMD_TERMINATE)


def assert_partial_report(report, expected):
    """The opening block and whole module blocks that match the runner's,
    fewer than all, and no closing block."""
    lines = reports.report_lines(report)
    assert not reports.has_closing_block(lines), "a stopped run wrote its closing block"
    blocks = reports.module_blocks(lines, 7, reports.VB_BLOCK_LINES)
    assert len(blocks) < LONG_MODULES, "the run was not stopped: every module was written"
    reports.assert_same_apart_from_date(lines, expected[:len(lines)], "the stopped report")
    return len(blocks)


@test("stop_long_run")
def stop_long_run(ctx):
    """Stop turns the button back to Start at once; the run unwinds, no
    viewer opens and the report holds what was written."""
    project, expected = long_project(ctx)
    app = ctx.start_app()
    app.browse(project)
    wait_running(ctx, app)
    ctx.screenshot("running", app.win)
    ctx.driver.ok("hover", app.win, CMD_START)
    ctx.driver.ok("tooltip", app.win, "Stop processing this report", STEP_TIMEOUT_MS)
    app.click(CMD_START)
    app.wait_text(CMD_START, "Start", 2000)
    app.wait_idle(30000)
    assert ctx.no_viewer_running(), "Notepad was opened after a stopped run"
    written = assert_partial_report(ctx.the_new_report(), expected)
    print(f"stopped after {written} of {LONG_MODULES} modules")


@test("out_of_date_cancel")
def out_of_date_cancel(ctx):
    """A module of version 2 asks "Out of date"; Cancel abandons the run as
    Stop would: no module block, no closing block, no viewer."""
    app = ctx.start_app()
    project = fixtures.out_of_date_project(ctx.files / "legacy")
    app.browse(project)
    app.start()
    box, text = ctx.driver.ok("wait-message", "Out of date", STEP_TIMEOUT_MS)
    assert text == "Cannot accurately process project created with Visual Basic 3.0 or below"
    ctx.driver.ok("answer", box, "cancel")
    app.wait_idle()
    assert ctx.no_viewer_running()
    lines = reports.report_lines(ctx.the_new_report())
    assert len(lines) == 7 and lines[6].startswith("   VBP Name:  "), lines


@test("second_instance")
def second_instance(ctx):
    """A second start ends at once without a window; the first window comes
    to the front, and is restored first when it was minimised."""
    app = ctx.start_app()
    d = ctx.driver
    for minimise in (True, False):
        if minimise:
            d.ok("click-caption", app.win, "minimize")
            app.wait_state(0, "iconic", "1")
        else:
            shown = fixtures.write_lines(ctx.files / "other.txt", ["in front"])
            ctx.session.start("notepad.exe", windows_path(shown), name="notepad")
            viewer = d.ok("wait-window", "Notepad", "~other.txt", STEP_TIMEOUT_MS)[0]
            d.ok("wait-foreground", viewer, STEP_TIMEOUT_MS)
        second = ctx.session.start(ctx.args.app, name="Quorvik-second")
        second.wait(timeout=30)
        mains = [w for w in d.windows() if w["cls"] == MAIN_CLASS]
        assert [w["hwnd"] for w in mains] == [app.win], mains
        app.wait_state(0, "iconic", "0")
        d.ok("wait-foreground", app.win, STEP_TIMEOUT_MS)
        assert d.ok("placement", app.win)[0] == "1"  # shown normally
    assert app.process.poll() is None, "the first instance ended"


@test("terminate_button")
def terminate_button(ctx):
    app = ctx.start_app()
    app.click(CMD_TERMINATE)
    app.wait_exit(STEP_TIMEOUT_MS / 1000)
    ctx.driver.ok("wait-gone", app.win, STEP_TIMEOUT_MS)


@test("close_box_during_run")
def close_box_during_run(ctx):
    """The close box during a run ends the process at once; the partly
    written report stays in the temporary folder and no viewer opens."""
    project, expected = long_project(ctx)
    app = ctx.start_app()
    app.browse(project)
    wait_running(ctx, app)
    ctx.driver.ok("click-caption", app.win, "close")
    app.wait_exit(5)
    assert ctx.no_viewer_running()
    assert_partial_report(ctx.the_new_report(), expected)


@test("review_opens_notepad")
def review_opens_notepad(ctx):
    """The review button opens the chosen file, of any kind, in Notepad."""
    app = ctx.start_app()
    earlier = fixtures.write_lines(ctx.files / "earlier report.log", ["an earlier report"])
    app.click(CMD_REVIEW)
    ctx.driver.ok("open-file", REVIEW_TITLE, windows_path(earlier), STEP_TIMEOUT_MS)
    viewer = ctx.driver.ok("wait-window", "Notepad", "~earlier report.log", STEP_TIMEOUT_MS)[0]
    edit = ctx.driver.ok("find-control", viewer, "Edit", "*")[0]
    ctx.driver.ok("wait-text", edit, 0, "an earlier report\r\n", STEP_TIMEOUT_MS)
    ctx.driver.ok("close", viewer)
    app.wait_idle()
