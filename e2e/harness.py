"""What every end-to-end test stands on: the registry of tests, the
context of one test (prefix, display, driver, folders) and the running
Quorvik.exe as a person sees it."""

import pathlib
import shutil
import time

import reports
from driver_client import Driver
from wine_env import VirtualDisplay, WinePrefix, WineSession, windows_path

TESTS = {}

MAIN_CLASS = "ThunderRT6FormDC"
MAIN_CAPTION = "Quorvik v1.0"
BROWSE_TITLE = "Browse for file to process"
REVIEW_TITLE = "Browse for prior report"
NOTICE = ("This application will not generate valid matrix data for "
          "earlier 16-bit projects.  These earlier projects should "
          "be considered obsolete and scheduled to be rewritten "
          "or removed from the inventory.")
VB_EXTENSIONS = "Valid file extenstions are:\r\nVBG, VBP, MAK, FRM, CLS, CTL, DSR and BAS"
C_EXTENSIONS = "Valid file extenstions are:\r\nDSP, MAK, C, CPP, H and HPP"

# Control ids of the main window (app/control_ids.h).
TXT_FILENAME = 1005
CMD_FILE_OPEN = 1006
CHK_AUTO, CHK_BLANK, CHK_COMMENTS = 1010, 1011, 1012
LBL_TYPE_OF_CODE = 1013
OPT_VB, OPT_C = 1020, 1021
CMD_REVIEW, CMD_START, CMD_TERMINATE = 1030, 1031, 1032
LBL_DISCLAIMER = 1040

START_TIMEOUT_MS = 30000
STEP_TIMEOUT_MS = 10000


class Skip(Exception):
    """The test cannot run here (for instance a build it needs is missing)."""


def test(name, needs_app=True):
    def register(function):
        TESTS[name] = (function, needs_app)
        return function
    return register


class Context:
    def __init__(self, args, name):
        self.args = args
        self.name = name
        self.work = pathlib.Path(args.work).resolve()
        self.prefix = WinePrefix(self.work)
        self.files = self.work / "files" / name
        self.shots = self.work / "screenshots"
        self.logs = self.work / "logs" / name
        self._temp_before = set()

    def setup(self, stack):
        stack.enter_context(self.prefix.locked())
        started = time.monotonic()
        if self.prefix.ensure():
            print(f"made the Wine prefix in {time.monotonic() - started:.1f} s")
        shutil.rmtree(self.files, ignore_errors=True)
        shutil.rmtree(self.logs, ignore_errors=True)
        self.files.mkdir(parents=True)
        self.display = stack.enter_context(VirtualDisplay())
        self.session = stack.enter_context(WineSession(self.prefix, self.display, self.logs))
        self.driver = Driver(self.session, self.args.driver)
        stack.callback(self.driver.close)
        self._temp_before = set(self.prefix.temp.glob("_*.tmp"))

    def new_reports(self):
        """Report files that appeared in the temporary folder in this test."""
        found = set(self.prefix.temp.glob("_*.tmp")) - self._temp_before
        return sorted(found, key=lambda path: path.stat().st_mtime)

    def the_new_report(self):
        found = self.new_reports()
        assert len(found) == 1, f"expected one new report in {self.prefix.temp}, found {found}"
        return found[0]

    def screenshot(self, name, win=None):
        """A picture of the display, or of one window and a margin round it."""
        path = self.shots / f"{name}.png"
        crop = None
        if win:
            _, _, left, top, width, height = map(int, self.driver.ok("geometry", win))
            margin = 12
            crop = (max(left - margin, 0), max(top - margin, 0), width + 2 * margin,
                    height + 2 * margin)
        self.display.screenshot(path, crop)
        print(f"screenshot: {path}")
        return path

    def run_runner(self, mode, path, *options, output=None):
        """quorvik-report.exe under the same Wine; returns the report's lines."""
        output = output or (self.files / f"expected-{pathlib.Path(path).stem}.txt")
        result = self.session.run(self.args.runner, "--mode", mode, *options, "--output",
                                  windows_path(output), windows_path(path), timeout=600)
        assert result.returncode == 0, \
            f"quorvik-report.exe ended with {result.returncode}: {result.stderr!r}"
        return reports.report_lines(output), result

    def start_app(self):
        if not self.args.app:
            raise Skip("Quorvik.exe is not built")
        return App(self)

    def no_viewer_running(self):
        return self.driver.ok("processes", "notepad.exe") == []


class App:
    """Quorvik.exe started in the test's session, with its main window."""

    def __init__(self, ctx):
        self.ctx = ctx
        self.driver = ctx.driver
        self.process = ctx.session.start(ctx.args.app, name="Quorvik")
        self.win = self.driver.ok("wait-window", MAIN_CLASS, MAIN_CAPTION, START_TIMEOUT_MS)[0]

    def text(self, control_id):
        return self.driver.text(self.win, control_id)

    def state(self, control_id):
        return self.driver.state(self.win, control_id)

    def checked(self, control_id):
        return self.state(control_id)["checked"] == "1"

    def enabled(self, control_id):
        return self.state(control_id)["enabled"] == "1"

    def click(self, control_id):
        self.driver.ok("click", self.win, control_id)

    def wait_text(self, control_id, pattern, timeout_ms=STEP_TIMEOUT_MS):
        return self.driver.ok("wait-text", self.win, control_id, pattern, timeout_ms)[0]

    def wait_state(self, control_id, key, value, timeout_ms=STEP_TIMEOUT_MS):
        self.driver.ok("wait-state", self.win, control_id, key, value, timeout_ms)

    def set_option(self, control_id, on):
        if self.checked(control_id) != on:
            self.click(control_id)
            self.wait_state(control_id, "checked", "1" if on else "0")

    def choose_mode(self, control_id):
        self.click(control_id)
        self.wait_state(control_id, "checked", "1")

    def browse(self, path):
        """Presses the browse button and picks the file in the dialog."""
        self.click(CMD_FILE_OPEN)
        self.driver.ok("open-file", BROWSE_TITLE, windows_path(path), STEP_TIMEOUT_MS)
        self.driver.ok("wait-no-window", "#32770", BROWSE_TITLE, STEP_TIMEOUT_MS)

    def start(self):
        """Presses Start for a run that lasts: the button then reads Stop."""
        self.click(CMD_START)
        self.wait_text(CMD_START, "Stop")

    def wait_idle(self, timeout_ms=STEP_TIMEOUT_MS):
        """Idle: Start on the button, review and terminate enabled again and
        the notice back in its label."""
        self.wait_state(CMD_REVIEW, "enabled", "1", timeout_ms)
        self.wait_state(CMD_TERMINATE, "enabled", "1", timeout_ms)
        assert self.text(CMD_START) == "Start"
        self.wait_text(LBL_DISCLAIMER, NOTICE)

    def wait_exit(self, timeout_s=10):
        return self.process.wait(timeout=timeout_s)

    def run_to_viewer(self, timeout_ms=120000):
        """Presses Start and waits for Notepad; returns its window and the
        report file it shows. A short run may be over before a look at the
        button could see Stop, so only its outcome is waited for."""
        self.click(CMD_START)
        viewer = self.driver.ok("wait-window", "Notepad", "*", timeout_ms)[0]
        report = self.ctx.the_new_report()
        self.driver.ok("wait-window", "Notepad", f"~{report.name}", STEP_TIMEOUT_MS)
        edit = self.driver.ok("find-control", viewer, "Edit", "*")[0]
        expected = report.read_bytes().decode("latin-1")
        self.driver.ok("wait-text", edit, 0, expected, STEP_TIMEOUT_MS)
        return viewer, report
