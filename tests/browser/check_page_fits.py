#!/usr/bin/python3
"""Opens a page of quorvik-report --format html in headless Chromium in a
window 1,024 by 768 pixels, its scroll bars drawn as a desktop draws them,
and measures what it drew: nothing scrolls sideways and no table is wider
than its section; every name in the map stays inside its box and every
name of the make-up before its bar; no two boxes of different files, and
no two bars, show the same name; the map's boxes cover the whole of it and
the line under it counts the boxes it left unnamed; the tables show a
count column when the JSON of the same run has a count in it, and only
then. The page is measured with its script and again without it.

  check_page_fits.py PAGE JSON SCREENSHOT

Exit status: 0 the page fits, 1 it does not (each fault printed), 2 no
Chromium or the files cannot be read.
"""

import json
import re
import sys

from check_html_in_browser import check_in_browser, open_page, screenshot

WINDOW = (1024, 768)
# The page's headings of the categories, in the order of its columns, and
# the counts of the JSON each sums.
CATEGORIES = [("Misc.", ["miscellaneous"]), ("Sub", ["sub"]), ("Func.", ["function"]),
              ("Prop.", ["property_let", "property_get", "property_set"]),
              ("Decl.", ["declare"]), ("Const", ["const"]), ("Type", ["type"]),
              ("Auto", ["auto"]), ("Blank", ["blank"]), ("Comment", ["comment"])]
SLACK = 0.5  # of a pixel, for the rounding of the layout

# What the page drew, measured in the window: one object, made in one go.
MEASURE = r"""(() => {
  const box = (e) => { const r = e.getBoundingClientRect();
                       return {left: r.left, right: r.right, top: r.top, bottom: r.bottom}; };
  const root = document.documentElement;
  const out = {scroll: [root.scrollWidth, root.clientWidth], tables: [], boxes: [], bars: [],
               notes: [], heads: {}, gaps: 0, samples: 0};
  for (const table of document.querySelectorAll("table.data")) {
    out.tables.push({id: table.className, table: box(table),
                     section: box(table.closest("section"))});
    const id = table.className.match(/t-(\w+)/)[1];
    out.heads[id] = [...table.querySelectorAll("thead th")].map((th) => th.textContent);
  }
  const map = document.querySelector("svg.map");
  if (map) {
    for (const a of map.querySelectorAll("a")) {
      const text = a.querySelector(":scope > text");
      out.boxes.push({path: a.querySelector(":scope > title").textContent.split("\n")[0],
                      rect: box(a.querySelector(":scope > rect")),
                      text: text ? text.textContent : null, label: text ? box(text) : null});
    }
    const note = map.parentElement.querySelector("p.map-note");
    out.note = note ? note.textContent : "";
    // Points across the map: each must fall on a box, none on the bare ground.
    map.scrollIntoView({block: "start"});
    const r = map.getBoundingClientRect();
    for (let i = 0; i < 60; ++i) {
      for (let j = 0; j < 30; ++j) {
        const x = r.left + 1 + (r.width - 2) * (i + 0.5) / 60;
        const y = r.top + 1 + (r.height - 2) * (j + 0.5) / 30;
        if (y < 0 || y >= innerHeight) continue;
        ++out.samples;
        if (document.elementFromPoint(x, y)?.classList.contains("ground")) ++out.gaps;
      }
    }
  }
  const makeUp = document.querySelector("svg.make-up");
  if (makeUp) {
    out.makeUp = box(makeUp);
    for (const a of makeUp.querySelectorAll("a")) {
      out.bars.push({name: a.querySelector(".bar-name").textContent,
                     label: box(a.querySelector(".bar-name")),
                     bar: box(a.querySelector("rect") || a.querySelector(".bar-total")),
                     total: box(a.querySelector(".bar-total"))});
    }
    for (const note of makeUp.querySelectorAll(".scale-note")) out.notes.push(box(note));
  }
  out.nodes = [];
  for (const a of document.querySelectorAll("svg.dependencies a.node")) {
    const text = a.querySelector(":scope > text");
    out.nodes.push({path: a.querySelector(":scope > title").textContent.split("\n")[0],
                    rect: box(a.querySelector(":scope > rect")),
                    text: text.textContent, label: box(text)});
  }
  return JSON.stringify(out);
})()"""


def inside(inner, outer):
    return (inner["left"] >= outer["left"] - SLACK and inner["right"] <= outer["right"] + SLACK and
            inner["top"] >= outer["top"] - SLACK and inner["bottom"] <= outer["bottom"] + SLACK)


def count_columns(report):
    """The headings of the count columns the tables must show: the total,
    and each category some module or orphan of the run has lines of."""
    counts = [m["counts"] for p in report["projects"] for m in p["modules"] if m["counts"]]
    counts += [o["counts"] for o in report["orphans"] if o["counts"]]
    shown = [heading for heading, keys in CATEGORIES
             if any(c.get(k) for c in counts for k in keys)]
    return ["Total"] + shown


def expected_heads(report, tables):
    counts = count_columns(report)
    missing = any(m["status"] == "missing" for p in report["projects"] for m in p["modules"])
    heads = {"projects": ["Project", "Kind", "Group", "Status", "Modules"] +
                         (["Missing"] if missing else []) + counts,
             "modules": ["Module", "Kind", "Project", "Status", "Listed by"] + counts,
             "orphans": ["File", "Kind", "Status"] + counts}
    return {name: heads[name] for name in tables if name in heads}


def check_width(shown, faults, how):
    scroll, client = shown["scroll"]
    if scroll > client:
        faults.append(f"{how}: the page is {scroll} pixels wide in a window of {client}")
    for table in shown["tables"]:
        if table["table"]["right"] > table["section"]["right"] + SLACK:
            faults.append(f"{how}: the table {table['id']} ends at {table['table']['right']:.0f}, "
                          f"past its section's {table['section']['right']:.0f}")


def check_map(shown, faults, how):
    unnamed, names = 0, {}
    for box in shown["boxes"]:
        if box["text"] is None:
            unnamed += 1
            continue
        if not inside(box["label"], box["rect"]):
            faults.append(f"{how}: the name {box['text']!r} of {box['path']} leaves its box "
                          f"({box['label']} in {box['rect']})")
        names.setdefault(box["text"], set()).add(box["path"])
    for name, paths in names.items():
        if len(paths) > 1:
            faults.append(f"{how}: the map names {len(paths)} files {name!r}: {sorted(paths)}")
    said = re.search(r"Boxes too small for a label: ([\d,]+)", shown["note"])
    faults.equal(f"{how}: the boxes the line under the map counts unnamed",
                 int(said.group(1).replace(",", "")) if said else 0, unnamed)
    if shown["samples"] == 0 or shown["gaps"] > 0:
        faults.append(f"{how}: {shown['gaps']} of {shown['samples']} points of the map fall on "
                      "no box")


def check_make_up(shown, faults, how):
    if "makeUp" not in shown:
        return
    names = [bar["name"] for bar in shown["bars"]]
    for name in sorted({n for n in names if names.count(n) > 1}):
        faults.append(f"{how}: {names.count(name)} bars are named {name!r}")
    for bar in shown["bars"]:
        if bar["label"]["right"] > bar["bar"]["left"] + SLACK or not inside(bar["label"],
                                                                           shown["makeUp"]):
            faults.append(f"{how}: the bar name {bar['name']!r} runs into its bar")
        if not inside(bar["total"], shown["makeUp"]):
            faults.append(f"{how}: the total of {bar['name']!r} leaves the chart")
    for note in shown["notes"]:
        if not inside(note, shown["makeUp"]):
            faults.append(f"{how}: the note on the last bar's scale leaves the chart")


def check_dependencies(shown, faults, how):
    names = {}
    for node in shown["nodes"]:
        if node["text"] and not inside(node["label"], node["rect"]):
            faults.append(f"{how}: the name {node['text']!r} of {node['path']} leaves its box "
                          "in the drawing of dependencies")
        names.setdefault(node["text"], set()).add(node["path"])
    for name, paths in names.items():
        if name and len(paths) > 1:
            faults.append(f"{how}: the drawing of dependencies names {len(paths)} boxes "
                          f"{name!r}: {sorted(paths)}")


def measure(browser, report, faults, how):
    shown = json.loads(browser.evaluate(MEASURE))
    check_width(shown, faults, how)
    check_map(shown, faults, how)
    check_make_up(shown, faults, how)
    check_dependencies(shown, faults, how)
    expected = expected_heads(report, shown["heads"])
    faults.equal(f"{how}: the tables' headings",
                 {name: shown["heads"][name] for name in expected}, expected)


def run(browser, url, report, shot, faults):
    open_page(browser, url)
    measure(browser, report, faults, "with script")
    screenshot(browser, shot, WINDOW[0])
    browser.page("Emulation.clearDeviceMetricsOverride")
    browser.page("Emulation.setScriptExecutionDisabled", {"value": True})
    browser.load(url)
    measure(browser, report, faults, "without script")


if __name__ == "__main__":
    sys.exit(check_in_browser(sys.argv[1:], __doc__, run, WINDOW, scrollbars=True))
