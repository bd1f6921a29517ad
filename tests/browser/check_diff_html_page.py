#!/usr/bin/python3
"""Reads a page of the diff's html format with html.parser and checks what
it shows against DiffJson of the same diff: the sources and options, the
figures, every row of the tables written for a reader without script and
their order, the script's own data, the chart's bars and where they lead,
that every name is text, and that the page references nothing outside
itself.

  check_diff_html_page.py PAGE JSON

Exit status: 0 the page agrees, 1 it does not (each difference printed),
2 a file cannot be read.
"""

import json
import re
import sys

from check_html_page import Checks, PageParser, check_outside

# The elements the page is made of: a name from the inventories adds none.
TAGS = {"html", "head", "meta", "title", "style", "body", "header", "h1", "h2", "h3", "code",
        "p", "ul", "li", "main", "section", "dl", "div", "dt", "dd", "svg", "desc", "rect", "a",
        "text", "span", "g", "line", "noscript", "table", "caption", "thead", "tr", "th",
        "tbody", "td", "wbr", "script"}
VOID = {"meta", "wbr", "input", "br"}
CAPTURED = ("data-figure", "data-source", "data-option", "data-changed")
MEMBERSHIP = {"became_missing": "became missing", "no_longer_missing": "no longer missing",
              "became_orphan": "became an orphan", "no_longer_orphan": "no longer an orphan"}
CONTAINER_RANK = {"added": 0, "removed": 1}
MODULE_RANK = {"added": 0, "removed": 1, "renamed": 2, "moved": 3, "modified": 4, "same": 5}


class Page(PageParser):
    """The parts of the page the checks read."""

    def __init__(self):
        super().__init__()
        self.stack = []  # (tag, attributes, captures opened by it)
        self.title = None
        self.captured = {}  # "data-figure=total-old" -> text
        self.open_captures = []
        self.bars = []  # the chart's: {"href", "delta", "projects", "title", "sides"}
        self.bar = None
        self.scripts = []
        self.svg_titles = []

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        self.note_attributes(tag, attrs)
        opened = []
        for name in CAPTURED:
            if name in attributes:
                key = f"{name}={attributes[name]}"
                self.captured[key] = ""
                opened.append(key)
        self.open_captures += opened
        classes = attributes.get("class", "").split()
        if tag == "table" and "data" in classes:
            table_id = next((c[2:] for c in classes if c.startswith("t-")), "?")
            self.table = self.tables.setdefault(table_id, {"head": [], "rows": []})
        if self.table is not None:
            self.table_tag(tag, attributes)
        if tag == "a" and "bar" in classes:
            self.bar = {"href": attributes.get("href"), "delta": attributes.get("data-delta"),
                        "projects": attributes.get("data-projects"), "title": None,
                        "sides": [], "tags": []}
            self.bars.append(self.bar)
        if tag == "rect" and self.bar is not None and classes and classes[0] in ("grow", "fall"):
            self.bar["sides"].append(classes[0])
        if tag == "g" and self.bar is not None and "tag" in classes:
            self.bar["tags"].append(" ".join(classes))
        if tag in ("td", "th") and self.table is not None:
            return  # left open on purpose: the next cell or row closes it
        if tag in VOID:
            self.end_captures(opened)
            return
        self.stack.append((tag, attributes, opened))

    def table_tag(self, tag, attributes):
        if tag == "tr":
            self.end_row()
            self.row = {"id": attributes.get("id"), "class": attributes.get("class", ""),
                        "cells": [], "links": [], "chips": []}
        elif tag in ("td", "th"):
            self.end_cell()
            self.cell = [tag, ""]
        elif tag == "a" and self.row is not None:
            self.row["links"].append((len(self.row["cells"]), attributes.get("href")))
        elif tag == "span" and self.row is not None and "chip" in attributes.get("class", ""):
            self.row["chips"].append((len(self.row["cells"]), attributes.get("class")))

    def end_captures(self, keys):
        for key in keys:
            if key in self.open_captures:
                self.open_captures.remove(key)

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.table is not None:
            self.end_cell()
            return
        if tag == "tr" and self.table is not None:
            self.end_row()
        if tag == "table" and self.table is not None:
            self.end_row()
            self.table = None
        if tag == "a":
            self.bar = None
        while self.stack:
            open_tag, _, opened = self.stack.pop()
            self.end_captures(opened)
            if open_tag == tag:
                break

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID and not (tag in ("td", "th") and self.table is not None):
            if self.stack and self.stack[-1][0] == tag:
                _, _, opened = self.stack.pop()
                self.end_captures(opened)

    def handle_data(self, data):
        top = self.stack[-1] if self.stack else ("", {}, [])
        inside = [tag for tag, _, _ in self.stack]
        if top[0] == "script":
            self.scripts.append((top[1], data))
        elif top[0] == "style":
            self.styles.append(data)
        elif top[0] == "title" and "svg" not in inside:
            self.title = (self.title or "") + data
        elif top[0] == "title":
            self.svg_titles.append(data)
            if self.bar is not None and self.bar["title"] is None:
                self.bar["title"] = data
        for key in self.open_captures:
            self.captured[key] += data
        if self.cell is not None:
            self.cell[1] += data


def signed(value):
    """A delta as the page writes it: +1,234, 0, and U+2212 for a fall."""
    if value == 0:
        return "0"
    return ("+" if value > 0 else "\u2212") + f"{abs(value):,}"


def count(text):
    """A count or delta as the page writes it, or None for an empty cell;
    anything else stays text, so that it differs from every number."""
    text = text.strip()
    if text == "":
        return None
    match = re.fullmatch(r"([+\u2212]?)(\d{1,3}(,\d{3})*)", text)
    if not match:
        return text
    value = int(match.group(2).replace(",", ""))
    return -value if match.group(1) == "\u2212" else value


def on_off(included):
    return "in the totals" if included else "left out"


def expected_options(options):
    return {"auto": f"auto-generated lines: {on_off(options['auto'])}",
            "blank": f"blank lines: {on_off(options['blank'])}",
            "comments": f"comment lines: {on_off(options['comments'])}",
            "mode": "mode: " + (options["mode"] or "each file's own"),
            "configuration": f"configuration: {options['configuration'] or 'every one'}",
            "orphans": "orphans: " + ("looked for" if options["orphans"] else "not looked for")}


def expected_figures(diff):
    summary = diff["summary"]
    figures = {}
    for part in ("files", "modules", "projects", "groups"):
        for change, value in summary[part].items():
            figures[f"{part}-{change}"] = f"{value:,}"
    for name, value in summary["membership"].items():
        figures[f"membership-{name}"] = f"{value:,}"
    for key, totals in (("total", diff["totals"]), ("unique-total", diff["unique_totals"])):
        figures[f"{key}-old"] = f"{totals['old']['total']:,}"
        figures[f"{key}-new"] = f"{totals['new']['total']:,}"
        figures[f"{key}-delta"] = signed(totals["delta"]["total"])
    return figures


def changed_in_order(containers):
    """The text's order: added, removed, changed; the largest change of
    total lines first, then the most modules changed, then the key."""
    changed = [c for c in containers if c["status"] != "same"]

    def key(container):
        modules = container["modules"]
        return (CONTAINER_RANK.get(container["status"], 2), -abs(container["delta"]["total"]),
                -(modules["modified"] + modules["added"] + modules["removed"] +
                  modules["renamed"]))
    return sorted(changed, key=key)


def file_of(container):
    side = container["new"] or container["old"]
    return side["file"]


def notes(container):
    old, new = container["old"], container["new"]
    parts = []
    if old is None and new is None:
        return ""
    if old and new and old["status"] != new["status"]:
        parts.append(f"now {new['status']}, was {old['status']}")
    elif not new and old["status"] not in (None, "counted"):
        parts.append(f"was {old['status']}")
    elif not old and new["status"] not in (None, "counted"):
        parts.append(new["status"])
    if old and new and "group" in old and old["group"] != new["group"]:
        parts.append(f"now in {new['group']}" if new["group"] else "no longer in a group")
    return "; ".join(parts)


def container_row(container, name):
    modules = container["modules"]
    return [container["status"], name, notes(container), modules["same"], modules["modified"],
            modules["added"], modules["removed"], modules["renamed"],
            container["old_totals"]["total"], container["new_totals"]["total"],
            container["delta"]["total"]]


def project_rows(diff):
    rows = [container_row(p, file_of(p) or "(modules named on their own)")
            for p in changed_in_order(diff["projects"])]
    if diff["orphans"]["status"] != "same":
        orphans = dict(diff["orphans"], old=None, new=None)
        rows.append(container_row(orphans, "(orphans: files no project lists)"))
    return rows


def group_rows(diff):
    return [container_row(g, file_of(g)) for g in changed_in_order(diff["groups"])]


def modules_in_order(diff):
    """The text's order: the changed modules under each changed project in
    its order, then under the orphans, each module at its first place."""
    modules = diff["modules"]
    containers = changed_in_order(diff["projects"])
    holders = {}  # (side, project file) -> the positions of the containers
    for position, container in enumerate(containers):
        for side in ("old", "new"):
            if container[side] is not None:
                holders.setdefault((side, container[side]["file"]), []).append(position)
    orphans = len(containers) if diff["orphans"]["status"] != "same" else None
    buckets = [[] for _ in range(len(containers) + 1)]
    changed = [i for i, m in enumerate(modules) if m["status"] != "same" or m["membership"]]
    for i in changed:
        places = set()
        for side in ("old", "new"):
            module_side = modules[i][side]
            if module_side is None:
                continue
            if module_side["orphan"]:
                places |= {orphans} if orphans is not None else set()
            else:
                places |= set(holders.get((side, module_side["project"]), []))
        for place in places:
            buckets[place].append(i)
    order, taken = [], set()
    for bucket in buckets:
        bucket.sort(key=lambda i: (MODULE_RANK[modules[i]["status"]],
                                   -abs(modules[i]["delta"]["total"]), i))
        for i in bucket:
            if i not in taken:
                taken.add(i)
                order.append(i)
    return order + [i for i in changed if i not in taken]


def project_text(side):
    if side is None:
        return ""
    if side["orphan"]:
        return "(orphans)"
    return side["project"] or "(named on its own)"


def side_count(side, category):
    return None if side is None or side["counts"] is None else side["counts"][category]


def module_row(module):
    old, new = module["old"], module["new"]
    return [module["status"], "; ".join(MEMBERSHIP[m] for m in module["membership"]),
            project_text(old), project_text(new), old["file"] if old else "",
            new["file"] if new else "", side_count(old, "total"), side_count(new, "total"),
            module["delta"]["total"], side_count(old, "miscellaneous"),
            side_count(new, "miscellaneous"), module["delta"]["miscellaneous"]]


def describe(what, entry):
    """An entry of what a project or module uses, as the reports write it."""
    if what == "type library":
        return (f"{entry['guid']} {entry['version']} {entry['description']}" +
                (f" ({entry['file']})" if entry["file"] else ""))
    if what == "component":
        return (f"{entry['guid']} {entry['version']} {entry['file']}" +
                ("" if entry["in_project"] else " (not in the project file)"))
    if what == "dependency":
        return (f"{entry['project']} (" + ", ".join(entry["via"]) +
                (", outside" if entry["outside"] else "") + ")")
    if what == "declare":
        return (f"{entry['lib']} {entry['name']}" +
                (f" (alias {entry['alias']})" if entry["alias"] is not None else ""))
    return entry


FACTS = [("references", "type library"), ("components", "component"), ("libraries", "library"),
         ("depends_on", "dependency")]


def uses_rows(diff):
    """What the projects and modules use that changed: each project's
    entries, then its modules', then the orphans' modules'."""
    def shown_side(module):
        return module["new"] or module["old"]

    def module_rows(module, project):
        file = shown_side(module)["file"]
        uses = module["uses"]
        rows = [[change, project, file, "declare", describe("declare", d), None, None]
                for change, key in (("added", "declares_added"), ("removed", "declares_removed"))
                for d in uses[key]]
        return rows + [["changed", project, file, "controls", c["class"], c["old"], c["new"]]
                       for c in uses["controls"]]

    rows = []
    for project in diff["projects"]:
        name = file_of(project) or "(modules named on their own)"
        for key, what in FACTS:
            for change in ("added", "removed"):
                rows += [[change, name, "", what, describe(what, entry), None, None]
                         for entry in project["dependencies"][f"{key}_{change}"]]
        files = {side["file"] for side in (project["old"], project["new"]) if side}
        for module in diff["modules"]:
            side = shown_side(module)
            if not side["orphan"] and side["project"] in files:
                rows += module_rows(module, name)
    for module in diff["modules"]:
        if shown_side(module)["orphan"]:
            rows += module_rows(module, "(orphans)")
    return rows


FILE_RANKS = {"added": 0, "removed": 1, "renamed": 2, "modified": 3}


def file_rows(diff):
    """The files that changed in the text's order: added, removed, renamed,
    modified; the largest change of total lines first, then the diff's."""
    changed = [f for f in diff["files"] if f["status"] != "same"]
    changed.sort(key=lambda f: (FILE_RANKS[f["status"]], -abs(f["delta"]["total"])))
    rows = []
    for file in changed:
        old, new = file["old"], file["new"]
        alike = ""
        if file["status"] == "renamed":
            alike = "the same bytes" if file["same_bytes"] else f"{file['similarity']}% alike"
        rows.append([file["status"], old["file"] if old else "", new["file"] if new else "",
                     alike, side_count(old, "total"), side_count(new, "total"),
                     file["delta"]["total"], side_count(old, "miscellaneous"),
                     side_count(new, "miscellaneous"), file["delta"]["miscellaneous"]])
    return rows


TEXT_COLUMNS = 3  # of the projects' and groups' tables; the modules' has 6


def shown(table, texts):
    return [[cell if i < texts else count(cell) for i, cell in enumerate(row["cells"])]
            for row in table["rows"]]


def check_table(page, data, name, rows, texts, checks):
    table = page.tables.get(name)
    if table is None:
        checks.true(f"the page has no table of {name}", not rows)
        return
    seen = shown(table, texts)
    checks.equal(f"the number of rows of {name}", len(seen), len(rows))
    for index, (row, want) in enumerate(zip(seen, rows)):
        checks.equal(f"{name} row {index}", row, want)
        state = want[0]
        checks.equal(f"{name} row {index}'s class", table["rows"][index]["class"],
                     "" if state == "same" else "d-" + state)
        checks.equal(f"{name} row {index}'s label", table["rows"][index]["chips"],
                     [(0, "chip d-" + state)])
    scripted = {t["id"]: t for t in data["tables"]}.get(name, {"rows": []})
    script_rows = [[c[0] if isinstance(c, list) else c for c in r[2:]] for r in scripted["rows"]]
    checks.equal(f"the number of the script's rows of {name}", len(script_rows), len(seen))
    differing = [i for i, (a, b) in enumerate(zip(script_rows, seen)) if a != b]
    if differing:
        checks.equal(f"the script's row {differing[0]} of {name}", script_rows[differing[0]],
                     seen[differing[0]])
    checks.equal(f"the anchors of {name}", [r[0] for r in scripted["rows"]],
                 [r["id"] for r in table["rows"]])


def check_links(page, checks):
    """Every project a module row names leads to that project's row."""
    projects = {row["id"]: row["cells"][1] for row in page.tables.get("projects", {"rows": []})
                ["rows"]}
    for row in page.tables.get("modules", {"rows": []})["rows"]:
        for column, href in row["links"]:
            target = projects.get(href[1:]) if href.startswith("#") else None
            checks.true(f"module row {row['id']} leads to {href}, no project row", target)
            if target and row["cells"][column] not in ("(orphans)", "(named on its own)"):
                checks.equal(f"the row module row {row['id']} leads to", target,
                             row["cells"][column])


def check_chart(page, diff, checks):
    changed = changed_in_order(diff["projects"])
    rows = {row["id"]: row for row in page.tables.get("projects", {"rows": []})["rows"]}
    own = [bar for bar in page.bars if bar["projects"] is None]
    folded = [bar for bar in page.bars if bar["projects"] is not None]
    checks.true("more than one folded bar", len(folded) <= 1)
    deltas = []
    for bar in own:
        row = rows.get((bar["href"] or "#")[1:])
        checks.true(f"the bar {bar['title']!r} leads to no project row", row)
        if not row:
            continue
        delta = count(row["cells"][-1])
        deltas.append(abs(delta))
        checks.equal(f"the delta of the bar of {row['cells'][1]}", int(bar["delta"]), delta)
        checks.true(f"the bar of {row['cells'][1]} is not named by its title",
                    bar["title"] and bar["title"].startswith(row["cells"][1]))
        checks.equal(f"the sides of the bar of {row['cells'][1]}", bar["sides"],
                     [] if delta == 0 else ["grow" if delta > 0 else "fall"])
        state = row["cells"][0]
        checks.equal(f"the tag of the bar of {row['cells'][1]}", bar["tags"],
                     ["tag d-" + state] if state in ("added", "removed") else [])
    checks.equal("the bars, the largest change first", deltas, sorted(deltas, reverse=True))
    rest = sorted((abs(p["delta"]["total"]) for p in changed), reverse=True)[len(own):]
    if folded:
        checks.equal("the projects folded into one bar", int(folded[0]["projects"]), len(rest))
        net = sum(p["delta"]["total"] for p in changed) - sum(int(b["delta"]) for b in own)
        checks.equal("the change of the folded bar", int(folded[0]["delta"]), net)
        checks.true("a folded bar of one project", len(rest) > 1)
        checks.true("a folded project changed more than one with a bar of its own",
                    not deltas or not rest or max(rest) <= min(deltas))
    else:
        checks.equal("the projects without a bar", rest, [])


def check(text, diff, checks):
    page = Page()
    page.feed(text)
    page.close()
    checks.true("the page does not start with <!DOCTYPE html>", text.startswith("<!DOCTYPE html>"))
    checks.equal("the page's language", page.lang, "en")
    checks.true("the page has no title", bool(page.title and page.title.strip()))
    captured = page.captured
    checks.equal("the old source", captured.get("data-source=old"), diff["old"]["source"])
    checks.equal("the new source", captured.get("data-source=new"), diff["new"]["source"])
    checks.equal("the options", {k[len("data-option="):]: v for k, v in captured.items()
                                 if k.startswith("data-option=")},
                 expected_options(diff["options"]))
    figures = {k[len("data-figure="):]: v for k, v in captured.items()
               if k.startswith("data-figure=")}
    expected = expected_figures(diff)
    for key in sorted(set(figures) | set(expected)):
        checks.equal(f"the figures: {key}", figures.get(key), expected.get(key))
    verdict = captured.get("data-changed=yes", captured.get("data-changed=no"))
    checks.equal("whether something changed", "data-changed=yes" in captured, diff["changed"])
    try:
        data = json.loads("".join(body for attributes, body in page.scripts
                                  if attributes.get("type") == "application/json"))
    except ValueError as error:
        checks.faults.append(f"the script's data is not JSON: {error}")
        data = {"tables": []}
    if not diff["changed"]:
        checks.true(f"the page does not say that nothing changed: {verdict!r}",
                    verdict and verdict.startswith("Nothing changed"))
        checks.equal("the tables of a diff without change", sorted(page.tables), [])
        checks.equal("the bars of a diff without change", page.bars, [])
    else:
        checks.true("the charts carry no titles", len(page.svg_titles) >= 2)
        check_table(page, data, "files", file_rows(diff), 4, checks)
        check_table(page, data, "projects", project_rows(diff), TEXT_COLUMNS, checks)
        check_table(page, data, "groups", group_rows(diff), TEXT_COLUMNS, checks)
        check_table(page, data, "modules",
                    [module_row(diff["modules"][i]) for i in modules_in_order(diff)], 6, checks)
        check_table(page, data, "uses", uses_rows(diff), 5, checks)
        check_links(page, checks)
        check_chart(page, diff, checks)
    check_outside(page, checks, TAGS)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        with open(argv[0], encoding="utf-8") as f:
            text = f.read()
        with open(argv[1], encoding="utf-8") as f:
            diff = json.load(f)
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 2
    checks = Checks()
    check(text, diff, checks)
    for fault in checks.faults:
        print(f"{argv[0]}: {fault}", file=sys.stderr)
    return 1 if checks.faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
