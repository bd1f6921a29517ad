#!/usr/bin/python3
"""Reads a page of quorvik-report --format html with html.parser and checks
what it shows against the JSON of the same run: the figures, the options,
every row of the tables written for a reader without script (what the
estate depends on among them), the drawing of which projects depend on
which, the script's own data, that every name is text, and that the page
references nothing outside itself.

  check_html_page.py PAGE JSON

Exit status: 0 the page agrees, 1 it does not (each difference printed),
2 a file cannot be read.
"""

import html.parser
import json
import re
import sys

VB_ONLY = ["sub", "function", "property", "declare", "const", "type", "auto"]
CATEGORIES = ["code", "sub", "function", "property", "declare", "const", "type", "auto",
              "blank", "comment"]
# The counts of the JSON each category's column sums, in the order of CATEGORIES.
CATEGORY_COUNTS = [["miscellaneous"], ["sub"], ["function"],
                   ["property_let", "property_get", "property_set"], ["declare"], ["const"],
                   ["type"], ["auto"], ["blank"], ["comment"]]
# Where the page may point: nothing but its own fragments.
# The elements the page is made of: a name from the tree adds none.
TAGS = {"html", "head", "meta", "title", "style", "body", "header", "h1", "h2", "h3", "code", "p",
        "ul", "li",
        "main", "section", "dl", "div", "dt", "dd", "svg", "desc", "rect", "a", "text", "span",
        "noscript", "table", "caption", "thead", "tr", "th", "tbody", "td", "script", "g", "path",
        "wbr"}
LINK_ATTRIBUTES = {"href", "src", "srcset", "action", "formaction", "poster", "data",
                   "xlink:href", "background", "ping", "cite", "manifest"}


class PageParser(html.parser.HTMLParser):
    """What the checks of every page read: its language and tags, the links,
    event handlers and styles of its attributes, and the cells of its
    tables; a page's own parser opens the tables and rows."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.lang = None
        self.tags = set()
        self.links = []
        self.event_handlers = []
        self.styles = []
        self.tables = {}  # id -> {"head": [...], "rows": [{"id", "class", "cells", ...}]}
        self.table = None
        self.row = None
        self.cell = None

    def note_attributes(self, tag, attrs):
        self.tags.add(tag)
        for name, value in attrs:
            if name in LINK_ATTRIBUTES:
                self.links.append((tag, name, value or ""))
            if name.startswith("on"):
                self.event_handlers.append((tag, name, value))
            if name == "style":
                self.styles.append(value or "")
        if tag == "html":
            self.lang = dict(attrs).get("lang")

    def end_cell(self):
        if self.cell is None:
            return
        tag, text, *title = self.cell  # [tag, text] or [tag, text, its title]
        if tag == "th":
            self.table["head"].append(text)
        elif self.row is not None:
            self.row["cells"].append(text)
            self.row.setdefault("titles", []).append(title[0] if title else None)
        self.cell = None

    def end_row(self):
        self.end_cell()
        if self.row is not None and self.row["cells"]:
            # The line end after the row, which the last cell left open holds.
            if self.row["cells"][-1].endswith("\n"):
                self.row["cells"][-1] = self.row["cells"][-1][:-1]
            self.table["rows"].append(self.row)
        self.row = None


class Page(PageParser):
    """The parts of the page the checks read."""

    def __init__(self):
        super().__init__()
        self.stack = []
        self.title = None
        self.figures = {}
        self.options = {}
        self.meta = ""
        self.scripts = []  # (attributes, text)
        self.texts = []
        self.svg_titles = []
        self.figure = None
        self.listings = None  # the figure's count as listed, beneath it
        self.root = None  # the folder the tables write their paths below
        self.option = None
        self.failures = []
        self.facts = {}  # the figures of what the estate depends on
        self.fact = None
        self.drawing = None  # the drawing of the dependencies: its links and edges
        self.drawing_title = ""

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        self.note_attributes(tag, attrs)
        if tag == "div" and "data-figure" in attributes:
            self.figure = attributes["data-figure"]
        if tag == "dd" and "data-figure" in attributes:
            self.listings = attributes["data-figure"]
        if tag == "p" and "data-root" in attributes:
            self.root = attributes["data-root"]
        if tag == "div" and "data-dependency" in attributes:
            self.fact = attributes["data-dependency"]
        if tag == "svg" and attributes.get("class") == "dependencies":
            self.drawing = {"links": [], "edges": [], "cycle_edges": 0, "nodes_in_cycle": 0}
        if self.drawing is not None and "svg" in [t for t, _ in self.stack] + [tag]:
            self.drawing_tag(tag, attributes)
        if tag == "li" and "data-failure" in attributes:
            self.failures.append(attributes["data-failure"])
        if tag == "li" and "data-option" in attributes:
            self.option = attributes["data-option"]
            self.options[self.option] = ""
        if tag == "table":
            classes = attributes.get("class", "").split()
            table_id = next(c[2:] for c in classes if c.startswith("t-"))
            self.table = self.tables.setdefault(table_id, {"head": [], "rows": []})
        if self.table is not None:
            self.table_tag(tag, attributes)
        if tag in ("td", "th"):
            return  # left open on purpose: the next cell or row closes it
        self.stack.append((tag, attributes))

    def drawing_tag(self, tag, attributes):
        classes = attributes.get("class", "").split()
        if tag == "a":
            self.drawing["links"].append(attributes.get("href"))
            if "in-cycle" in classes:
                self.drawing["nodes_in_cycle"] += 1
        if tag == "g" and "edge" in classes:
            self.drawing["edges"].append("cycle" in classes)

    def table_tag(self, tag, attributes):
        if tag == "tr":
            self.end_row()
            self.row = {"id": attributes.get("id"), "class": attributes.get("class", ""),
                        "cells": [], "titles": [], "links": []}
        elif tag in ("td", "th"):
            self.end_cell()
            self.cell = [tag, "", attributes.get("title")]
        elif tag == "a" and self.row is not None:
            self.row["links"].append(attributes.get("href"))

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.end_cell()
            return
        if tag == "tr":
            self.end_row()
        if tag == "table" and self.table is not None:
            self.end_row()
            self.table = None
        if tag == "dd":
            self.listings = None
        if tag == "div":
            self.figure = None
            self.fact = None
        if tag == "li":
            self.option = None
        while self.stack:
            open_tag, _ = self.stack.pop()
            if open_tag == tag:
                break

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in ("td", "th") and self.stack and self.stack[-1][0] == tag:
            self.stack.pop()

    def handle_data(self, data):
        self.texts.append(data)
        top = self.stack[-1] if self.stack else ("", {})
        inside = [tag for tag, _ in self.stack]
        if top[0] == "script":
            self.scripts.append((top[1], data))
        elif top[0] == "style":
            self.styles.append(data)
        elif top[0] == "title" and "svg" not in inside:
            self.title = (self.title or "") + data
        elif top[0] == "title":
            self.svg_titles.append(data)
        elif top[0] == "dd" and self.figure:
            key = self.listings or self.figure
            self.figures[key] = self.figures.get(key, "") + data
        elif top[0] == "dd" and self.fact:
            self.facts[self.fact] = self.facts.get(self.fact, "") + data
        elif self.option:
            self.options[self.option] += data
        if top[0] == "p" and top[1].get("class") == "meta":
            self.meta += data
        if self.cell is not None:
            self.cell[1] += data


class Checks:
    def __init__(self):
        self.faults = []

    def equal(self, what, shown, expected):
        if shown != expected:
            self.faults.append(f"{what}: the page shows {shown!r}, the JSON says {expected!r}")

    def true(self, what, condition):
        if not condition:
            self.faults.append(what)


def number(text):
    """A count as the page writes it (1,234), or None for an empty cell;
    anything else stays text, so that it differs from every count."""
    text = text.strip()
    if text == "":
        return None
    return int(text.replace(",", "")) if re.fullmatch(r"\d{1,3}(,\d{3})*", text) else text


def shown_categories(report):
    """The categories the tables have a column for: those that some module
    or orphan of the run has lines of."""
    counts = [m["counts"] for p in report["projects"] for m in p["modules"] if m["counts"]]
    counts += [o["counts"] for o in report["orphans"] if o["counts"]]
    return [any(c.get(key) for c in counts for key in keys) for keys in CATEGORY_COUNTS]


def categories(counts, kind, shown):
    """The page's count columns from a JSON counts object (None: empty):
    the total, then the categories shown."""
    if counts is None:
        values = [None] * len(CATEGORIES)
    else:
        values = [None if name in VB_ONLY and kind != "vb" else sum(counts[k] for k in keys)
                  for name, keys in zip(CATEGORIES, CATEGORY_COUNTS)]
    total = None if counts is None else counts["total"]
    return [total] + [value for value, column in zip(values, shown) if column]


KIND = {"vb": "VB", "c": "C/C++"}


def kind_label(project):
    """A project's kind as the tables name it: a project of another language
    (its kind null) by that language."""
    return KIND[project["kind"]] if project["kind"] is not None else project["language"]


def folder_parts(path):
    """The folders a path stands in, root first."""
    return re.split(r"[/\\]", path)[:-1]


def expected_root(report):
    """The folder the page writes its paths below: the deepest that the
    roots of the run and every file of its groups, projects of a known
    kind, modules and orphans stand in; "" for none."""
    folders = [folder_parts(g["file"]) for g in report["groups"]]
    for p in report["projects"]:
        if p["kind"] is None:
            continue
        if p.get("root"):
            folders.append(re.split(r"[/\\]", p["root"].rstrip("/\\")))
        if p["file"] is not None:
            folders.append(folder_parts(p["file"]))
        folders += [folder_parts(m["file"]) for m in p["modules"]]
    for o in report["orphans"]:
        if o.get("root"):
            folders.append(re.split(r"[/\\]", o["root"].rstrip("/\\")))
        folders.append(folder_parts(o["file"]))
    common = folders[0] if folders else []
    for parts in folders[1:]:
        same = 0
        while same < min(len(common), len(parts)) and common[same] == parts[same]:
            same += 1
        common = common[:same]
    return "/".join(common) + "/" if common else ""


def below(path, root):
    return path[len(root):] if root and path.startswith(root) and path != root else path


def expected_figures(report):
    project_files = [p["file"] for p in report["projects"] if p["file"] is not None]
    modules = [m for p in report["projects"] for m in p["modules"]]
    # Every entry with its status, and whether it is its file's first: a
    # module the data marks listed_before is not, nor a project file met
    # before.
    seen = set()
    projects = []
    for p in report["projects"]:
        if p["file"] is not None:
            projects.append((p["status"], p["file"] not in seen))
            seen.add(p["file"])
    entries = ([(g["status"], True) for g in report["groups"]] + projects +
               [(m["status"], not m.get("listed_before", False)) for m in modules] +
               [(o["status"], True) for o in report["orphans"]] +
               [(f["status"], True) for f in report.get("failures", [])])

    def once(status):
        return sum(1 for s, first in entries if s == status and first)

    def listed(status):
        return sum(1 for s, _ in entries if s == status)

    figures = {
        "unique-total": report["unique_totals"]["total"],
        "total": report["totals"]["total"],
        "projects": len(set(project_files)),
        "distinct-files": sum(1 for m in modules if not m.get("listed_before", False)),
        "missing": once("missing"),
        "failed": once("failed"),
    }
    # Beneath a figure, what it counts as listed, when a file is listed twice.
    if len(project_files) > figures["projects"]:
        figures["listings"] = len(project_files)
    if len(modules) > figures["distinct-files"]:
        figures["modules"] = len(modules)
    for status in ("unresolved", "skipped", "excluded", "generated"):
        if listed(status):
            figures[status] = once(status)
    for status in ("missing", "failed", "unresolved", "skipped", "excluded", "generated"):
        if listed(status) > once(status):
            figures[status + "-listings"] = listed(status)
    return figures


def missing_column(report):
    """Whether the projects table counts each project's missing modules:
    only when some module is missing."""
    return any(m["status"] == "missing" for p in report["projects"] for m in p["modules"])


def project_rows(report, root):
    shown, missing = shown_categories(report), missing_column(report)
    rows = []
    with_rows = set()
    for p in report["projects"]:
        if p["file"] is None:
            continue
        with_rows.add(p["group"])
        not_counted = sum(m["counts"] is None for m in p["modules"])
        has_counts = p["status"] == "counted" or len(p["modules"]) > not_counted
        totals = dict(p["totals"]) if has_counts else None
        gone = sum(m["status"] == "missing" for m in p["modules"])
        rows.append([below(p["file"], root), kind_label(p), p["group"] or "", p["status"],
                     len(p["modules"])] + ([gone] if missing else []) +
                    categories(totals, p["kind"], shown))
    for g in report["groups"]:
        if g["file"] not in with_rows and g["status"] != "counted":
            rows.append(["", KIND[g["kind"]], g["file"], g["status"], 0] +
                        ([0] if missing else []) + categories(None, g["kind"], shown))
    return rows


def module_rows(report, root):
    shown = shown_categories(report)
    listed = {}
    for p in report["projects"]:
        for m in p["modules"]:
            listed[m["file"]] = listed.get(m["file"], 0) + 1
    return [[below(m["file"], root), KIND[p["kind"]], p["file"] or "", m["status"],
             listed[m["file"]]] + categories(m["counts"], p["kind"], shown)
            for p in report["projects"] for m in p["modules"]]


def orphan_rows(report, root):
    shown = shown_categories(report)
    return [[below(o["file"], root), KIND[o["kind"]], o["status"]] +
            categories(o["counts"], o["kind"], shown) for o in report["orphans"]]


def file_key(file):
    """Two ways of writing one project file: letters folded, \\ as /."""
    return file.lower().replace("\\", "/")


def some_projects(projects):
    names = [p.replace("\\", "/").rsplit("/", 1)[-1] for p in projects[:3]]
    text = ", ".join(names)
    if len(projects) > 3:
        text += f" and {len(projects) - 3:,} more"
    return text


def unlisted(report):
    """The components forms use that their project does not list."""
    return [(p, c) for p in report["projects"] for c in p["components"] if not c["in_project"]]


def component_rows(report):
    not_listed = {}
    for _, component in unlisted(report):
        guid = component["guid"].upper()
        not_listed[guid] = not_listed.get(guid, 0) + 1
    uses = sorted(report["dependencies"]["components"], key=lambda c: -len(c["projects"]))
    rows, classes = [], []
    for use in uses:
        count = not_listed.get(use["guid"].upper(), 0)
        rows.append([use["guid"], ", ".join(use["files"]), ", ".join(use["versions"]),
                     some_projects(use["projects"]), len(use["projects"]), count])
        classes.append("s-unlisted" if count else "")
    return rows, classes


def function_rows(report):
    """The functions of each DLL, each module file once, the busiest DLLs
    first."""
    functions, seen = {}, set()
    for p in report["projects"]:
        for m in p["modules"]:
            first = m["file"] not in seen
            seen.add(m["file"])
            for d in m["declares"]:
                f = functions.setdefault((d["lib"], d["name"]), {
                    "aliases": [], "declares": 0, "modules": set(), "projects": set()})
                if p["file"] is not None:
                    f["projects"].add(p["file"])
                if not first:
                    continue
                f["declares"] += 1
                f["modules"].add(m["file"])
                if d["alias"] is not None and d["alias"] not in f["aliases"]:
                    f["aliases"].append(d["alias"])
    per_lib = {}
    for (lib, _), f in functions.items():
        per_lib[lib] = per_lib.get(lib, 0) + f["declares"]
    keys = sorted(functions, key=lambda k: (k[0].encode(), k[1].encode()))
    keys.sort(key=lambda k: -per_lib[k[0]])
    return [[lib, name, ", ".join(functions[(lib, name)]["aliases"]),
             functions[(lib, name)]["declares"], len(functions[(lib, name)]["modules"]),
             len(functions[(lib, name)]["projects"])] for lib, name in keys]


def control_rows(report):
    uses = sorted(report["dependencies"]["controls"], key=lambda c: -c["uses"])
    return [[c["class"], c["uses"], c["modules"]] for c in uses]


def dependency_rows(report):
    files = {file_key(p["file"]) for p in report["projects"] if p["file"] is not None}
    rows, classes = [], []
    for p in report["projects"]:
        for d in p["depends_on"]:
            inside = not d["outside"] and file_key(d["project"]) in files
            rows.append([p["file"], d["project"], ", ".join(d["via"]),
                         "in the run" if inside else "outside the run"])
            classes.append("" if inside else "s-outside")
    return rows, classes


def expected_facts(report):
    summary = report["dependencies"]
    edges = [d for p in report["projects"] for d in p["depends_on"]]
    return {"components": len(summary["components"]), "unlisted": len(unlisted(report)),
            "libraries": len(summary["libraries"]),
            "declares": sum(lib["declares"] for lib in summary["libraries"]),
            "controls": len(summary["controls"]),
            "control-uses": sum(c["uses"] for c in summary["controls"]),
            "dependencies": len(edges), "outside": sum(d["outside"] for d in edges),
            "cycles": len(summary["cycles"])}


def check_drawing(page, report, checks):
    """Every box links to a row of the page; when few projects take part,
    each takes part once and each pair of them has one edge."""
    edges = [(p["file"], d["project"]) for p in report["projects"] for d in p["depends_on"]]
    if not edges:
        checks.true("a drawing of no dependencies", page.drawing is None)
        return
    if page.drawing is None:
        checks.faults.append("no drawing of the dependencies")
        return
    anchors = {row["id"] for table in page.tables.values() for row in table["rows"]}
    for link in page.drawing["links"]:
        checks.true(f"a box of the drawing leads to {link}, no row", link[1:] in anchors)
    taking_part = {file_key(f) for pair in edges for f in pair}
    if len(taking_part) > 100:
        checks.true("more than 100 projects, each drawn", len(page.drawing["links"]) <= 100)
        return
    checks.equal("the boxes of the drawing", len(page.drawing["links"]), len(taking_part))
    pairs = {(file_key(a), file_key(b)) for a, b in edges if file_key(a) != file_key(b)}
    checks.equal("the edges of the drawing", len(page.drawing["edges"]), len(pairs))
    in_cycles = {file_key(f) for cycle in report["dependencies"]["cycles"] for f in cycle}
    checks.equal("the boxes marked as in a cycle", page.drawing["nodes_in_cycle"], len(in_cycles))


# The columns that name a file by a short label of it, the whole path on
# hover: the group of a project, the project of a module.
LABELLED = {"projects": 2, "modules": 2}


def shown_rows(table, texts, labelled=None):
    """The rows as values: the text columns as they read (a labelled column
    by the path its label stands for), counts as numbers."""
    rows = []
    for row in table["rows"]:
        cells = [cell if i < texts else number(cell) for i, cell in enumerate(row["cells"])]
        if labelled is not None and labelled < len(cells):
            cells[labelled] = row["titles"][labelled] or cells[labelled]
        rows.append(cells)
    return rows


def check_labels(name, table, column, checks):
    """Each label of a column is the end of its path, whole folders of it,
    and no two paths share one."""
    paths = {}
    for row in table["rows"]:
        label, path = row["cells"][column], row["titles"][column]
        if path is None:
            checks.true(f"{name}: the label {label!r} names no path", label == "")
            continue
        checks.true(f"{name}: the label {label!r} is not the end of {path!r}",
                    path == label or re.search(r"[/\\]" + re.escape(label) + "$", path))
        paths.setdefault(label, set()).add(path)
    for label, named in paths.items():
        checks.true(f"{name}: the label {label!r} names {sorted(named)}", len(named) == 1)


def check_tables(page, report, data, checks):
    components, component_classes = component_rows(report)
    dependencies, dependency_classes = dependency_rows(report)
    root = expected_root(report)
    checks.equal("the folder the paths are below", page.root, root or None)
    expected = {"projects": (project_rows(report, root), 4),
                "modules": (module_rows(report, root), 4),
                "orphans": (orphan_rows(report, root), 3),
                "components": (components, 4, component_classes),
                "functions": (function_rows(report), 3), "controls": (control_rows(report), 1),
                "dependencies": (dependencies, 4, dependency_classes)}
    for name in ("functions", "controls"):
        expected[name] += ([""] * len(expected[name][0]),)
    if "orphans" not in page.tables:
        del expected["orphans"]
    checks.equal("the tables", sorted(page.tables), sorted(expected))
    scripted = {table["id"]: table for table in data["tables"]}
    for name, (rows, texts, *classes) in expected.items():
        table = page.tables.get(name)
        if table is None:
            continue
        shown = shown_rows(table, texts, LABELLED.get(name))
        if name in LABELLED:
            check_labels(name, table, LABELLED[name], checks)
        checks.equal(f"the number of rows of {name}", len(shown), len(rows))
        for index, (row, want) in enumerate(zip(shown, rows)):
            checks.equal(f"{name} row {index}", row, want)
            if classes:
                checks.equal(f"{name} row {index}'s class", table["rows"][index]["class"],
                             classes[0][index])
                continue
            status = want[texts - 1]
            if status != "counted":
                checks.equal(f"{name} row {index}'s class", table["rows"][index]["class"],
                             "s-" + status)
        # The script's rows are the same rows.
        script_rows = [[c[0] if isinstance(c, list) else c for c in r[2:]]
                       for r in scripted.get(name, {"rows": []})["rows"]]
        html_rows = [[cell if i < texts else number(cell) for i, cell in enumerate(r)]
                     for r in ([x["cells"] for x in table["rows"]])]
        checks.equal(f"the script's rows of {name}", script_rows, html_rows)
        checks.equal(f"the anchors of {name}", [r[0] for r in scripted[name]["rows"]],
                     [r["id"] for r in table["rows"]])


def check_outside(page, checks, tags=TAGS):
    """Nothing of the page points outside it, runs on an event or is an
    element of another kind than tags."""
    for tag, name, value in page.links:
        checks.true(f"<{tag} {name}={value!r}> points outside the page",
                    name == "href" and value.startswith("#"))
    for style in page.styles:
        for target in re.findall(r"url\(\s*['\"]?([^'\")]*)", style):
            checks.true(f"a style loads url({target})", target.startswith("#"))
        checks.true("a style imports another", "@import" not in style)
    checks.true(f"an element has an event handler: {page.event_handlers}", not page.event_handlers)
    checks.true(f"elements not of the page: {sorted(page.tags - tags)}", page.tags <= tags)
    kinds = sorted(attributes.get("type", "") for attributes, _ in page.scripts)
    checks.equal("the script elements' types", kinds, ["", "application/json"])
    for attributes, _ in page.scripts:
        checks.true("a script has a source", "src" not in attributes)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        with open(argv[0], encoding="utf-8") as f:
            text = f.read()
        with open(argv[1], encoding="utf-8") as f:
            report = json.load(f)
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 2
    page = Page()
    page.feed(text)
    page.close()
    checks = Checks()
    checks.true("the page does not start with <!DOCTYPE html>", text.startswith("<!DOCTYPE html>"))
    checks.equal("the page's language", page.lang, "en")
    checks.true("the page has no title", bool(page.title and page.title.strip()))
    checks.true("the charts carry no titles", len(page.svg_titles) >= 2)
    shown = {key: number(value.removesuffix(" listings")) for key, value in page.figures.items()}
    want = expected_figures(report)
    if "orphans" in shown:
        want["orphans"] = len(report["orphans"])
    checks.equal("the figures", shown, want)
    for key, included in report["options"].items():
        if key == "configuration":
            checks.equal("the configuration", page.options.get(key, ""),
                         f"configuration: {included}")
            continue
        if key == "mode":
            checks.equal("the mode", page.options.get(key, ""), f"mode: {included} files only")
            continue
        if key == "orphans":
            checks.equal("the orphans", page.options.get(key, ""), "orphans: looked for")
            continue
        checks.equal(f"the option {key}", page.options.get(key, "").endswith("in the totals"),
                     included)
    checks.equal("what could not be read", page.failures,
                 [failure["file"] for failure in report.get("failures", [])])
    checks.true(f"the page does not name version {report['version']}",
                f"Quorvik {report['version']}" in page.meta)
    data_scripts = [body for attributes, body in page.scripts
                    if attributes.get("type") == "application/json"]
    try:
        data = json.loads("".join(data_scripts))
    except ValueError as error:
        checks.faults.append(f"the script's data is not JSON: {error}")
        data = {"tables": []}
    check_tables(page, report, data, checks)
    checks.equal("the figures of what the estate depends on",
                 {key: number(value) for key, value in page.facts.items()},
                 expected_facts(report))
    check_drawing(page, report, checks)
    check_outside(page, checks)
    for fault in checks.faults:
        print(f"{argv[0]}: {fault}", file=sys.stderr)
    return 1 if checks.faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
