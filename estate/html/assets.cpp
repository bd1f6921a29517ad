#include "estate/html/assets.h"

namespace quorvik {

std::string_view PageStyle() {
  return R"css(:root{color-scheme:light}
body{font:15px/1.45 "DejaVu Sans",Verdana,system-ui,sans-serif;color:var(--text);background:var(--ground);
margin:0 auto;max-width:1240px;padding:0 20px 48px}
h1{font-size:1.6em;margin:.9em 0 .2em}
h2{font-size:1.25em;margin:1.8em 0 .5em;padding-bottom:.2em;border-bottom:1px solid #c9d1d9}
p{margin:.4em 0}
a{color:var(--link)}
.meta,.help,.note{color:var(--muted)}
.figures{display:grid;grid-template-columns:repeat(auto-fill,minmax(140px,1fr));gap:8px;margin:.8em 0 0}
.figure{border:1px solid #c9d1d9;border-radius:6px;padding:6px 10px;break-inside:avoid}
.figure dt{color:var(--muted);font-size:.82em}
.figure dd{margin:0;font-size:1.4em;font-weight:bold;font-variant-numeric:tabular-nums}
.figure.alert{border-color:var(--mark);border-width:2px}
.options{margin:.6em 0 0;padding:0;list-style:none;color:var(--muted);font-size:.9em}
.options li{display:inline;margin-right:1.2em}
svg.map,svg.make-up{display:block;width:100%;height:auto;font-family:"DejaVu Sans",Verdana,sans-serif}
.map .ground{fill:#f3f5f7}
.map rect{stroke:var(--ground);stroke-width:.6}
.map text{font-size:11px;pointer-events:none}
.map .l-group>text,.map .l-project>text{font-weight:bold}
.map rect.mark{stroke-width:2.4;stroke-dasharray:6 3}
.map a:hover>rect,.map a:focus>rect{stroke:var(--text);stroke-width:2.4;stroke-dasharray:none}
.map a:focus{outline:none}
.map text.empty{font-size:16px;fill:var(--muted)}
.make-up text{font-size:12px;fill:var(--text)}
.make-up .bar-total{fill:var(--muted)}
.make-up a:hover rect{stroke:var(--text);stroke-width:1}
.make-up a:hover .bar-name{text-decoration:underline}
.legend{list-style:none;padding:0;margin:.5em 0;font-size:.88em;color:var(--text)}
.legend li{display:inline-block;margin:0 1.1em .3em 0}
.swatch{display:inline-block;width:.95em;height:.95em;margin-right:.35em;vertical-align:-.12em;
border:1px solid #8c8c8c;border-radius:2px;print-color-adjust:exact;-webkit-print-color-adjust:exact}
.swatch.marked{border:2px dashed var(--mark);background:var(--ground)}
.notes{font-size:.9em;line-height:1.9}
.chip{display:inline-block;padding:0 .45em;border:1px solid;border-radius:3px;line-height:1.5;
text-decoration:none;print-color-adjust:exact;-webkit-print-color-adjust:exact}
.tools{display:flex;flex-wrap:wrap;gap:.4em 1em;align-items:center;margin:.4em 0}
.tools input{font:inherit;padding:2px 6px;min-width:18em}
.tools button{font:inherit;padding:1px 8px}
.tools .count{color:var(--muted)}
table.data{border-collapse:collapse;width:100%;font-size:.84em;font-variant-numeric:tabular-nums}
table.data caption{text-align:left;color:var(--muted);padding:2px 0 4px}
table.data th{background:var(--head);color:var(--text);text-align:left;position:sticky;top:0;white-space:nowrap}
table.data th button{font:inherit;font-weight:bold;color:inherit;background:none;border:0;padding:0;cursor:pointer}
table.data th[aria-sort=ascending] button::after{content:" \25b2"}
table.data th[aria-sort=descending] button::after{content:" \25bc"}
table.data th,table.data td{padding:2px 6px;border-bottom:1px solid #dde2e7;vertical-align:top}
table.data td:first-child{overflow-wrap:anywhere;min-width:14em}
table.data tr.target{outline:3px solid #b26a00;outline-offset:-3px;background:var(--focus)}
@media print{
body{max-width:none;padding:0;font-size:11px}
.tools,.help{display:none}
svg,.figures{break-inside:avoid}
table.data th{position:static}
table.data{font-size:9px}
tr{break-inside:avoid}
h2{break-after:avoid}
table.data td:first-child{min-width:18em}
table.data th,table.data td{padding:1px 3px}
a{text-decoration:none}
}
)css";
}

std::string_view PageScript() {
  return R"js("use strict";
(() => {
  const PAGE_ROWS = 100;
  const PRINTED_ROWS = 5000;
  const data = JSON.parse(document.getElementById("page-data").textContent);
  const numbers = new Intl.NumberFormat("en-US");
  const collator = new Intl.Collator("en", {numeric: true, sensitivity: "base"});
  const anchors = new Map();

  const element = (tag, properties = {}, text) => {
    const node = document.createElement(tag);
    Object.assign(node, properties);
    if (text !== undefined) node.textContent = text;
    return node;
  };
  const textOf = (cell) => (Array.isArray(cell) ? cell[0] : cell) ?? "";
  // A path may break after any slash: a column of paths wraps between folders.
  const pieces = (text, kind) => kind !== "path" ? [text]
      : text.split(/(?<=[\/\\])/).flatMap((part, i) => i ? [element("wbr"), part] : [part]);
  const numeric = (kind) => kind === "number" || kind === "delta";
  const signed = (value) => value > 0 ? "+" + numbers.format(value)
      : value < 0 ? "\u2212" + numbers.format(-value) : "0";

  class TableView {
    constructor(shape, host) {
      this.shape = shape;
      this.rows = shape.rows;
      this.order = this.rows.map((_, index) => index);
      this.shown = this.order;
      this.sorted = {column: -1, descending: false};
      this.page = 0;
      this.query = "";
      this.searchable = null;
      this.rows.forEach((row, index) => anchors.set(row[0], {view: this, index}));
      this.build(host);
      this.render();
    }

    build(host) {
      const tools = element("div", {className: "tools"});
      const label = element("label", {}, "Filter ");
      this.input = element("input", {type: "search", placeholder: "part of a name, or a status"});
      this.input.setAttribute("aria-controls", this.shape.id + "-table");
      label.append(this.input);
      this.timer = 0;
      this.input.addEventListener("input", () => {
        clearTimeout(this.timer);
        this.timer = setTimeout(() => this.filter(this.input.value), 120);
      });
      this.count = element("span", {className: "count"});
      this.count.setAttribute("aria-live", "polite");
      this.buttons = {};
      const pager = element("span", {className: "pager"});
      for (const [name, text, move] of [["first", "First", () => 0],
                                         ["previous", "Previous", () => this.page - 1],
                                         ["next", "Next", () => this.page + 1],
                                         ["last", "Last", () => this.pages() - 1]]) {
        const button = element("button", {type: "button", className: name}, text);
        button.addEventListener("click", () => { this.page = move(); this.render(); });
        this.buttons[name] = button;
        pager.append(button, " ");
      }
      tools.append(label, this.count, pager);
      this.table = element("table", {className: "data t-" + this.shape.id, id: this.shape.id + "-table"});
      this.table.append(element("caption", {}, this.shape.caption));
      const head = element("tr");
      this.heads = this.shape.columns.map((column, index) => {
        const th = element("th", {scope: "col"});
        const button = element("button", {type: "button"}, column.heading);
        button.addEventListener("click", () => this.sortBy(index));
        th.append(button);
        head.append(th);
        return th;
      });
      const thead = element("thead");
      thead.append(head);
      this.table.append(thead);
      this.body = element("tbody");
      this.table.append(this.body);
      host.replaceChildren(tools, this.table);
    }

    pages() { return Math.max(1, Math.ceil(this.shown.length / PAGE_ROWS)); }

    sortBy(column) {
      const kind = this.shape.columns[column].kind;
      const descending = this.sorted.column === column ? !this.sorted.descending : numeric(kind);
      this.sorted = {column, descending};
      const cell = 2 + column;
      const sign = descending ? -1 : 1;
      const compare = numeric(kind)
          ? (a, b) => {
              const x = this.rows[a][cell], y = this.rows[b][cell];
              if (x === null || y === null) return (x === null) - (y === null);
              return sign * (x - y);
            }
          : (a, b) => sign * collator.compare(textOf(this.rows[a][cell]), textOf(this.rows[b][cell]));
      this.order = [...this.order].sort((a, b) => compare(a, b) || a - b);
      this.heads.forEach((th, index) => {
        if (index === column) th.setAttribute("aria-sort", descending ? "descending" : "ascending");
        else th.removeAttribute("aria-sort");
      });
      this.apply();
    }

    filter(query) {
      this.query = query.trim().toLowerCase();
      this.apply();
    }

    apply() {
      if (!this.query) {
        this.shown = this.order;
      } else {
        if (!this.searchable) {
          this.searchable = this.rows.map((row) => {
            const texts = [row[1]];
            this.shape.columns.forEach((column, index) => {
              if (!numeric(column.kind)) texts.push(textOf(row[2 + index]));
            });
            return texts.join("\n").toLowerCase();
          });
        }
        this.shown = this.order.filter((index) => this.searchable[index].includes(this.query));
      }
      this.page = 0;
      this.render();
    }

    rowElement(index) {
      const row = this.rows[index];
      const tr = element("tr", {id: row[0]});
      if (row[1] !== this.shape.plain) tr.className = this.shape.prefix + row[1];
      this.shape.columns.forEach((column, position) => {
        const cell = row[2 + position];
        const td = element("td");
        if (numeric(column.kind)) {
          td.textContent = cell === null ? "" : column.kind === "delta" ? signed(cell)
              : numbers.format(cell);
        } else if (column.kind === "label") {
          td.append(element("span", {className: "chip " + this.shape.prefix + row[1]}, cell));
        } else if (Array.isArray(cell)) {
          const link = element("a", {href: "#" + cell[1]});
          link.append(...pieces(cell[0], column.kind));
          td.append(link);
        } else {
          td.append(...pieces(cell, column.kind));
        }
        tr.append(td);
      });
      return tr;
    }

    render(all = false) {
      this.page = Math.min(Math.max(this.page, 0), this.pages() - 1);
      const from = all ? 0 : this.page * PAGE_ROWS;
      const to = all ? this.shown.length : Math.min(this.shown.length, from + PAGE_ROWS);
      const rows = document.createDocumentFragment();
      for (let i = from; i < to; ++i) rows.append(this.rowElement(this.shown[i]));
      this.body.replaceChildren(rows);
      const total = this.rows.length;
      const matching = this.shown.length === total ? "" : " matching, of " + numbers.format(total);
      this.count.textContent = this.shown.length === 0
          ? "no rows" + matching
          : "rows " + numbers.format(from + 1) + "\u2013" + numbers.format(to) + " of " +
            numbers.format(this.shown.length) + matching;
      const last = this.page >= this.pages() - 1;
      this.buttons.first.disabled = this.buttons.previous.disabled = all || this.page === 0;
      this.buttons.next.disabled = this.buttons.last.disabled = all || last;
    }

    reveal(index) {
      let position = this.shown.indexOf(index);
      if (position < 0) {
        clearTimeout(this.timer);
        this.input.value = "";
        this.filter("");
        position = this.shown.indexOf(index);
      }
      this.page = Math.floor(position / PAGE_ROWS);
      this.render();
      const tr = document.getElementById(this.rows[index][0]);
      document.querySelectorAll("tr.target").forEach((old) => old.classList.remove("target"));
      tr.classList.add("target");
      tr.scrollIntoView({block: "center"});
    }
  }

  const views = [];
  for (const shape of data.tables) {
    const host = document.querySelector('.table-view[data-table="' + shape.id + '"]');
    if (host) views.push(new TableView(shape, host));
  }

  const follow = () => {
    const place = anchors.get(decodeURIComponent(location.hash.slice(1)));
    if (place) place.view.reveal(place.index);
  };
  document.addEventListener("click", (event) => {
    const link = event.target.closest("a[href^='#']");
    if (!link) return;
    const id = link.getAttribute("href").slice(1);
    if (!anchors.has(id)) return;
    event.preventDefault();
    history.pushState(null, "", "#" + id);
    follow();
  });
  window.addEventListener("hashchange", follow);
  window.addEventListener("beforeprint", () => {
    for (const view of views) if (view.shown.length <= PRINTED_ROWS) view.render(true);
  });
  window.addEventListener("afterprint", () => { for (const view of views) view.render(); });
  document.documentElement.dataset.ready = "yes";
  follow();
})();
)js";
}

}  // namespace quorvik
