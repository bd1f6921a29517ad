"use strict";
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
      : text.split(/(?<=[\/\\_])/).flatMap((part, i) => i ? [element("wbr"), part] : [part]);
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
        if (column.title) th.title = column.title;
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
              const cell = row[2 + index];
              if (numeric(column.kind)) return;
              texts.push(textOf(cell));
              // A label is found by the whole path it stands for, too.
              if (Array.isArray(cell) && cell[2]) texts.push(cell[2]);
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
          const link = cell[1] ? element("a", {href: "#" + cell[1]}) : td;
          link.append(...pieces(cell[0], column.kind));
          if (link !== td) td.append(link);
          if (cell[2]) td.title = cell[2];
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
