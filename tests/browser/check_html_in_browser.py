#!/usr/bin/python3
"""Opens a page of quorvik-report --format html in headless Chromium, as a
person would use it, and checks what the page's script made of it against
the JSON of the same run: the tables' first page, sorting by a click on a
column's heading, the filter box, the pager, a click on the map that leads
to a row, the tables of what the estate depends on and a click on the
drawing of its dependencies that leads to a project's row, the full tables
without script, and that the page asked for nothing outside itself. Ends
with a screenshot.

  check_html_in_browser.py PAGE JSON SCREENSHOT

Chromium is driven over its DevTools protocol on a pipe (fds 3 and 4).
Exit status: 0 the page works, 1 it does not (each fault printed), 2 no
Chromium or the files cannot be read.
"""

import base64
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from check_html_page import below, expected_root

PAGE_ROWS = 100
TIMEOUT = 20  # seconds for any one wait
KIND = {"vb": "VB", "c": "C/C++"}


class Chromium:
    """One headless Chromium with a new empty profile, and one page of it."""

    def __init__(self, program, profile, window=(1280, 900), scrollbars=False):
        """A window of that size; with scrollbars, drawn as a desktop draws
        them, taking their room from the page."""
        ours_read, theirs_write = os.pipe()
        theirs_read, ours_write = os.pipe()
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", f"--window-size={window[0]},{window[1]}",
                 "--user-data-dir=" + profile, "--remote-debugging-pipe"]
        if not scrollbars:
            flags.append("--hide-scrollbars")
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root

        def pipes():
            os.setsid()  # a group of its own, so that its helpers end with it
            read, write = os.dup(theirs_read), os.dup(theirs_write)
            os.dup2(read, 3)
            os.dup2(write, 4)

        self.log = open(os.path.join(profile, "chromium.log"), "w")
        self.process = subprocess.Popen([program] + flags + ["about:blank"], preexec_fn=pipes,
                                        close_fds=False, stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=self.log)
        os.close(theirs_read)
        os.close(theirs_write)
        self.read_end, self.write_end = ours_read, ours_write
        self.buffer = b""
        self.last_id = 0
        self.events = []
        targets = self.send("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.send("Target.attachToTarget",
                                 {"targetId": page["targetId"], "flatten": True})["sessionId"]

    def close(self):
        """Asks Chromium to quit and waits for it; ends its group when it
        does not, so that nothing of it still writes to its profile."""
        try:
            self.send("Browser.close")
            self.process.wait(timeout=TIMEOUT)
        except (TimeoutError, EOFError, RuntimeError, OSError, subprocess.TimeoutExpired):
            pass
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait(timeout=TIMEOUT)
        self.log.close()

    def message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("Chromium did not answer in time")
            ready, _, _ = select.select([self.read_end], [], [], left)
            if ready:
                chunk = os.read(self.read_end, 1 << 20)
                if not chunk:
                    raise EOFError("Chromium closed its pipe (see chromium.log)")
                self.buffer += chunk
        text, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(text)

    def send(self, method, params=None, page=False):
        self.last_id += 1
        request = {"id": self.last_id, "method": method, "params": params or {}}
        if page:
            request["sessionId"] = self.session
        os.write(self.write_end, json.dumps(request).encode() + b"\0")
        deadline = time.monotonic() + TIMEOUT
        while True:
            answer = self.message(deadline)
            if answer.get("id") == self.last_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer["result"]
            self.events.append(answer)

    def page(self, method, params=None):
        return self.send(method, params, page=True)

    def wait_event(self, method):
        deadline = time.monotonic() + TIMEOUT
        while True:
            for index, event in enumerate(self.events):
                if event.get("method") == method:
                    return self.events.pop(index)
            self.events.append(self.message(deadline))

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, what):
        """Polls until the expression is true: the page's script works in
        its own time (the filter waits for the typing to pause)."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return True
            time.sleep(0.02)
        raise TimeoutError(f"waited {TIMEOUT} s for {what}")

    def click(self, selector):
        box = self.evaluate(f"""(() => {{
            const e = document.querySelector({json.dumps(selector)});
            if (!e) return null;
            e.scrollIntoView({{block: "center"}});
            const r = e.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];
        }})()""")
        if box is None:
            raise LookupError(f"nothing on the page is {selector}")
        for kind in ("mousePressed", "mouseReleased"):
            self.page("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1],
                                                   "button": "left", "clickCount": 1})

    def type_text(self, text):
        self.page("Input.insertText", {"text": text})

    def erase(self, count):
        for _ in range(count):
            for kind in ("rawKeyDown", "keyUp"):
                self.page("Input.dispatchKeyEvent", {"type": kind, "key": "Backspace",
                                                     "code": "Backspace",
                                                     "windowsVirtualKeyCode": 8})

    def load(self, url):
        started = time.monotonic()
        self.page("Page.navigate", {"url": url})
        self.wait_event("Page.loadEventFired")
        return time.monotonic() - started


class Faults(list):
    def equal(self, what, shown, expected):
        if shown != expected:
            self.append(f"{what}: the page shows {shown!r}, expected {expected!r}")


def module_rows(report):
    """The modules table's rows as the JSON gives them: the path the page
    shows, below its root; the texts the filter reads (a project's whole
    path, though its label is shown); and the total."""
    root = expected_root(report)
    rows = []
    for project in report["projects"]:
        for module in project["modules"]:
            counts = module["counts"]
            file = below(module["file"], root)
            texts = [module["status"], file, KIND[project["kind"]], project["file"] or ""]
            rows.append({"file": file, "texts": texts,
                         "total": None if counts is None else counts["total"]})
    return rows


def cells(browser, table, column):
    return browser.evaluate(f"""[...document.querySelectorAll("#{table}-table tbody tr")]
        .map((tr) => tr.cells[{column}].textContent)""")


def totals_of(texts):
    return [None if t == "" else int(t.replace(",", "")) for t in texts]


def check_sorting(browser, rows, faults):
    shown = min(PAGE_ROWS, len(rows))
    browser.click("#modules-table thead th:nth-child(6) button")  # Total
    browser.wait_for("document.querySelector('#modules-table th:nth-child(6)')"
                     ".getAttribute('aria-sort') === 'descending'", "the sort by total")
    counted = sorted((r["total"] for r in rows if r["total"] is not None), reverse=True)
    expected = (counted + [None] * len(rows))[:shown]
    faults.equal("the totals sorted largest first", totals_of(cells(browser, "modules", 5)),
                 expected)
    browser.click("#modules-table thead th:nth-child(6) button")
    browser.wait_for("document.querySelector('#modules-table th:nth-child(6)')"
                     ".getAttribute('aria-sort') === 'ascending'", "the sort turned round")
    expected = (sorted(counted) + [None] * len(rows))[:shown]
    faults.equal("the totals sorted smallest first", totals_of(cells(browser, "modules", 5)),
                 expected)
    browser.click("#modules-table thead th:nth-child(1) button")  # Module, A to Z
    browser.wait_for("document.querySelector('#modules-table th:nth-child(1)')"
                     ".getAttribute('aria-sort') === 'ascending'", "the sort by name")
    names = collated(browser, [r["file"] for r in rows])[:shown]
    faults.equal("the modules sorted by name", cells(browser, "modules", 0), names)


def check_filter(browser, rows, faults):
    browser.click("#modules .tools input")
    for word in ("core.h", "MISSING", "/app/"):
        browser.type_text(word)
        wanted = [r["file"] for r in rows if any(word.lower() in t.lower() for t in r["texts"])]
        browser.wait_for(f"""document.querySelector("#modules .count").textContent
                          .includes("matching, of {len(rows):,}")""", f"the filter on {word}")
        faults.equal(f"the modules the filter {word!r} keeps", sorted(cells(browser, "modules", 0)),
                     sorted(wanted[:PAGE_ROWS]))
        browser.erase(len(word))
        browser.wait_for("""!document.querySelector("#modules .count").textContent
                          .includes("matching")""", "the filter emptied")


def check_pages(browser, rows, faults):
    if len(rows) <= PAGE_ROWS:
        faults.append(f"only {len(rows)} modules: too few to page through")
        return
    last = (len(rows) - 1) // PAGE_ROWS * PAGE_ROWS
    browser.click("#modules .tools .next")
    browser.wait_for(f"""document.querySelector("#modules .count").textContent
                      .startsWith("rows 101")""", "the next page")
    faults.equal("the second page", cells(browser, "modules", 0),
                 collated(browser, [r["file"] for r in rows])[PAGE_ROWS:2 * PAGE_ROWS])
    browser.click("#modules .tools .last")
    browser.wait_for(f"""document.querySelector("#modules .count").textContent
                      .startsWith("rows {last + 1:,}")""", "the last page")
    faults.equal("the rows of the last page",
                 browser.evaluate("document.querySelectorAll('#modules-table tbody tr').length"),
                 len(rows) - last)


def collated(browser, names):
    """The names in the order a reader of English expects of the name
    columns: case-blind, accents aside, a run of digits by its number ("q2"
    before "q10"), punctuation in the order of the browser's collation of
    English ("lz4frame_static.h" before "lz4frame.c"), equal names in the
    order given."""
    return browser.evaluate(f"""(() => {{
        const english = new Intl.Collator("en", {{numeric: true, sensitivity: "base"}});
        return {json.dumps(names)}.sort(english.compare);
    }})()""")


def check_map_link(browser, report, rows, faults):
    # The last module that has lines and a box on the map: on the last page
    # when the table is in the order of the projects, which is where the
    # link must lead. The map draws the largest boxes only: on the page of
    # a huge estate, where no module has a box, the last project's box.
    drawn = set(browser.evaluate(
        "[...document.querySelectorAll('svg.map a')].map(a => a.getAttribute('href'))"))
    modules = [i for i, r in enumerate(rows) if r["total"] and f"#m{i}" in drawn]
    if modules:
        index, anchor, name = modules[-1], f"m{modules[-1]}", rows[modules[-1]]["file"]
        browser.click("#modules .tools .first")
    else:
        index = max(i for i, p in enumerate(report["projects"]) if f"#p{i}" in drawn)
        anchor, name = f"p{index}", below(report["projects"][index]["file"],
                                          expected_root(report))
        browser.click("#projects .tools .first")
    browser.click(f'svg.map a[href="#{anchor}"] > rect')
    browser.wait_for(f"""(() => {{
        const row = document.getElementById("{anchor}");
        if (!row || !row.classList.contains("target")) return false;
        const r = row.getBoundingClientRect();
        return r.top >= 0 && r.bottom <= innerHeight;
    }})()""", f"the map's box of {name} to lead to its row")
    faults.equal("the row the map led to", browser.evaluate(
        f"document.getElementById('{anchor}').cells[0].textContent"), name)


def dependency_rows(report):
    """The number of rows of each table of what the estate depends on."""
    summary = report["dependencies"]
    functions = {(d["lib"], d["name"]) for p in report["projects"] for m in p["modules"]
                 for d in m["declares"]}
    return {"components": len(summary["components"]), "functions": len(functions),
            "controls": len(summary["controls"]),
            "dependencies": sum(len(p["depends_on"]) for p in report["projects"])}


def check_dependencies(browser, report, faults):
    """The tables of what the estate depends on show their first page, the
    controls sort by their uses, and a box of the drawing leads to its
    project's row."""
    for name, count in dependency_rows(report).items():
        faults.equal(f"the {name} on the first page", browser.evaluate(
            f"document.querySelectorAll('#{name}-table tbody tr').length"), min(PAGE_ROWS, count))
    uses = sorted((c["uses"] for c in report["dependencies"]["controls"]), reverse=True)
    if uses:
        browser.click("#controls-table thead th:nth-child(2) button")
        browser.wait_for("document.querySelector('#controls-table th:nth-child(2)')"
                         ".getAttribute('aria-sort') === 'descending'", "the sort by uses")
        faults.equal("the controls by their uses", totals_of(cells(browser, "controls", 1)),
                     uses[:PAGE_ROWS])
    links = browser.evaluate("[...document.querySelectorAll('svg.dependencies a')]"
                             ".map(a => a.getAttribute('href'))")
    projects = [link for link in links or [] if re.fullmatch(r"#p\d+", link)]
    if not projects:
        faults.equal("a drawing of dependencies",
                     any(p["depends_on"] for p in report["projects"]), False)
        return
    anchor = projects[-1][1:]
    browser.click("#projects .tools .last")
    browser.click(f'svg.dependencies a[href="#{anchor}"] > rect')
    browser.wait_for(f"""(() => {{
        const row = document.getElementById("{anchor}");
        if (!row || !row.classList.contains("target")) return false;
        const r = row.getBoundingClientRect();
        return r.top >= 0 && r.bottom <= innerHeight;
    }})()""", f"the drawing's box {anchor} to lead to its row")
    projects_table = [p for p in report["projects"] if p["file"] is not None]
    faults.equal("the row the drawing led to", browser.evaluate(
        f"document.getElementById('{anchor}').cells[0].textContent"),
        below(report["projects"][int(anchor[1:])]["file"], expected_root(report)))
    if len(projects_table) > PAGE_ROWS:
        browser.click("#projects .tools .first")


def screenshot(browser, path, width=1280):
    height = browser.page("Page.getLayoutMetrics")["cssContentSize"]["height"]
    browser.page("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": int(min(height, 6000)), "deviceScaleFactor": 1,
                  "mobile": False})
    browser.evaluate("scrollTo(0, 0)")
    image = browser.page("Page.captureScreenshot", {"format": "png"})["data"]
    with open(path, "wb") as f:
        f.write(base64.b64decode(image))


def open_page(browser, url):
    """Opens the page with its events recorded, waits for its script and
    says how soon the page was ready."""
    browser.page("Page.enable")
    browser.page("Runtime.enable")
    browser.page("Network.enable")
    seconds = browser.load(url)
    browser.wait_for("document.documentElement.dataset.ready === 'yes'", "the page's script")
    print(f"loaded and ready in {seconds:.2f} s")


def check_events(browser, url, faults):
    """The page's script threw nothing, and the page asked for nothing
    outside itself."""
    for event in browser.events:
        if event.get("method") == "Runtime.exceptionThrown":
            faults.append(f"the script threw: {event['params']['exceptionDetails']}")
        if event.get("method") == "Network.requestWillBeSent":
            asked = event["params"]["request"]["url"]
            if not asked.startswith(url.split("#")[0]) and not asked.startswith("data:"):
                faults.append(f"the page asked for {asked}")


def check_without_script(browser, url, rows, faults):
    """Without script the tables are there in full: rows maps each table's
    name to the number of its rows."""
    browser.page("Emulation.setScriptExecutionDisabled", {"value": True})
    browser.load(url)
    for name, count in rows.items():
        faults.equal(f"the {name} without script",
                     browser.evaluate(f"document.querySelectorAll('table.t-{name} tbody tr').length"),
                     count)


def run(browser, url, report, shot, faults):
    open_page(browser, url)
    rows = module_rows(report)
    projects = [p for p in report["projects"] if p["file"] is not None]
    faults.equal("the projects on the first page",
                 browser.evaluate("document.querySelectorAll('#projects-table tbody tr').length"),
                 min(PAGE_ROWS, len(projects)))
    check_sorting(browser, rows, faults)
    check_filter(browser, rows, faults)
    check_pages(browser, rows, faults)
    check_map_link(browser, report, rows, faults)
    check_dependencies(browser, report, faults)
    browser.click("#modules .tools .first")
    screenshot(browser, shot)
    check_events(browser, url, faults)
    check_without_script(browser, url, {"modules": len(rows), **dependency_rows(report)}, faults)


def check_in_browser(argv, usage, run, window=(1280, 900), scrollbars=False):
    """The command of a page's checker: PAGE DATA SHOT. The JSON of DATA is
    read, the page opened in headless Chromium (a window of that size, with
    or without scroll bars) and run(browser, url, data, shot, faults)
    checks it; each fault is printed, and the status is 1 when there is
    one, 2 when the check could not be made."""
    if len(argv) != 3:
        print(usage, file=sys.stderr)
        return 2
    program = shutil.which("chromium") or shutil.which("chromium-browser")
    if program is None:
        print("no chromium on PATH (scripts/setup.sh installs it)", file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 2
    url = "file://" + os.path.abspath(argv[0])
    with tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as profile:
        faults = Faults()
        browser = Chromium(program, profile, window, scrollbars)
        try:
            run(browser, url, data, argv[2], faults)
        except (TimeoutError, LookupError, RuntimeError, EOFError) as error:
            faults.append(str(error))
            for event in browser.events:
                if event.get("method") == "Runtime.exceptionThrown":
                    faults.append(f"the script threw: {event['params']['exceptionDetails']}")
        finally:
            browser.close()
    for fault in faults:
        print(f"{argv[0]}: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(check_in_browser(sys.argv[1:], __doc__, run))
