#!/usr/bin/python3
"""Opens a page of the diff's html format in headless Chromium, as a person
would use it, and checks what the page's script made of it against
DiffJson of the same diff: the modules table sorted by a click on a
column's heading, the filter box, a bar of the chart that leads to its
project's row, the full tables without script, and that the page asked for
nothing outside itself. Ends with a screenshot of the page as it opens.

  check_diff_html_in_browser.py PAGE JSON SCREENSHOT

Chromium is driven as check_html_in_browser.py drives it. Exit status: 0
the page works, 1 it does not (each fault printed), 2 no Chromium or the
files cannot be read.
"""

import sys

from check_diff_html_page import changed_in_order, module_row, modules_in_order, project_rows
from check_html_in_browser import (PAGE_ROWS, check_events, check_in_browser,
                                   check_without_script, open_page, screenshot)

DELTA = 8  # the modules table's column of the change of total lines
CHANGE = 0


def expected_modules(diff):
    """The modules table's rows in the page's order: their anchors, the
    texts the filter reads, and the change of total lines."""
    rows = []
    for index in modules_in_order(diff):
        cells = module_row(diff["modules"][index])
        rows.append({"anchor": f"m{index}", "change": cells[0], "delta": cells[DELTA],
                     "texts": [cells[0]] + cells[:6]})
    return rows


def anchors(browser, table):
    return browser.evaluate(f"""[...document.querySelectorAll("#{table}-table tbody tr")]
        .map((tr) => tr.id)""")


def sort_by(browser, column, direction):
    head = f"#modules-table thead th:nth-child({column + 1})"
    browser.click(head + " button")
    browser.wait_for(f"document.querySelector('{head}').getAttribute('aria-sort') === "
                     f"'{direction}'", f"the sort by column {column + 1}, {direction}")


def check_sorting(browser, rows, faults):
    shown = min(PAGE_ROWS, len(rows))
    # The script breaks ties by the page's order, as a stable sort does.
    sort_by(browser, DELTA, "descending")
    faults.equal("the modules, the largest growth first", anchors(browser, "modules"),
                 [r["anchor"] for r in sorted(rows, key=lambda r: -r["delta"])][:shown])
    sort_by(browser, DELTA, "ascending")
    faults.equal("the modules, the largest fall first", anchors(browser, "modules"),
                 [r["anchor"] for r in sorted(rows, key=lambda r: r["delta"])][:shown])
    sort_by(browser, CHANGE, "ascending")
    faults.equal("the modules by change", anchors(browser, "modules"),
                 [r["anchor"] for r in sorted(rows, key=lambda r: r["change"])][:shown])
    faults.equal("the labels of the sorted rows", browser.evaluate(
        """[...document.querySelectorAll("#modules-table tbody tr td:first-child span.chip")]
           .map((chip) => chip.className + " " + chip.textContent)"""),
        [f"chip d-{r['change']} {r['change']}" for r in
         sorted(rows, key=lambda r: r["change"])][:shown])


def check_filter(browser, rows, faults):
    # A change, and the name of a project in other case: the filter is blind to it.
    project = next(text for r in rows for text in r["texts"][3:5] if text)
    browser.click("#modules .tools input")
    for word in (rows[-1]["change"], project.rsplit("/", 1)[-1].upper()):
        browser.type_text(word)
        wanted = [r["anchor"] for r in rows
                  if any(word.lower() in text.lower() for text in r["texts"])]
        browser.wait_for(f"""document.querySelector("#modules .count").textContent
                          .includes("matching, of {len(rows):,}")""", f"the filter on {word}")
        faults.equal(f"the modules the filter {word!r} keeps", sorted(anchors(browser, "modules")),
                     sorted(wanted[:PAGE_ROWS]))
        if not wanted:
            faults.append(f"the filter {word!r} keeps no module: a test of nothing")
        browser.erase(len(word))
        browser.wait_for("""!document.querySelector("#modules .count").textContent
                          .includes("matching")""", "the filter emptied")


def check_bar(browser, diff, faults):
    """The smallest bar of its own leads to its project's row, even when the
    filter of the projects table hides that row."""
    bars = browser.evaluate("""[...document.querySelectorAll("svg.delta-chart a.bar")]
        .filter((a) => !a.classList.contains("folded")).map((a) => a.getAttribute("href"))""")
    if not bars:
        faults.append("the chart has no bar of a project")
        return
    anchor = bars[-1][1:]
    browser.click("#projects .tools input")
    browser.type_text("no project is named so")
    browser.wait_for("""document.querySelector("#projects .count").textContent
                      .startsWith("no rows")""", "the projects filtered away")
    browser.click(f'svg.delta-chart a[href="#{anchor}"] rect:not(.hit)')
    browser.wait_for(f"""(() => {{
        const row = document.getElementById("{anchor}");
        if (!row || !row.classList.contains("target")) return false;
        const r = row.getBoundingClientRect();
        return r.top >= 0 && r.bottom <= innerHeight;
    }})()""", f"the bar of {anchor} to lead to its row")
    title = browser.evaluate(
        f"""document.querySelector('svg.delta-chart a[href="#{anchor}"] title').textContent""")
    name = browser.evaluate(f"document.getElementById('{anchor}').cells[1].textContent")
    if not title.startswith(name + ", "):
        faults.append(f"the bar {title!r} led to the row of {name!r}")


def uses_count(diff):
    """The rows of the table of what the projects and modules use that
    changed: each entry added or removed, each control whose count did."""
    count = sum(len(entries) for p in diff["projects"] for entries in p["dependencies"].values())
    for module in diff["modules"]:
        count += sum(len(entries) for entries in module["uses"].values())
    return count


def run(browser, url, diff, shot, faults):
    open_page(browser, url)
    rows = expected_modules(diff)
    uses = uses_count(diff)
    faults.equal("the changes of what is used on the first page",
                 len(anchors(browser, "uses")), min(PAGE_ROWS, uses))
    faults.equal("the modules on the first page", anchors(browser, "modules"),
                 [r["anchor"] for r in rows][:PAGE_ROWS])
    faults.equal("the projects on the first page",
                 len(anchors(browser, "projects")), min(PAGE_ROWS, len(project_rows(diff))))
    check_sorting(browser, rows, faults)
    check_filter(browser, rows, faults)
    check_bar(browser, diff, faults)
    # The page as a reader first sees it.
    browser.load(url)
    browser.wait_for("document.documentElement.dataset.ready === 'yes'", "the page reloaded")
    screenshot(browser, shot)
    check_events(browser, url, faults)
    check_without_script(browser, url, {"modules": len(rows), "projects": len(project_rows(diff)),
                                        **({"uses": uses} if uses else {})}, faults)
    if not changed_in_order(diff["projects"]):
        faults.append("no project changed: no bar to follow")


if __name__ == "__main__":
    sys.exit(check_in_browser(sys.argv[1:], __doc__, run))
