"""Talks to one running quorvik-driver.exe over its standard input and
output: one tab-separated request per line, one reply per line."""

import os
import select
import subprocess

UNIT = "\x1f"
# Beyond its own time-out, a command gets this long to answer.
REPLY_GRACE_S = 15


class DriverError(AssertionError):
    pass


def escape(text):
    return (str(text).replace("\\", "\\\\").replace("\t", "\\t")
            .replace("\r", "\\r").replace("\n", "\\n"))


def unescape(text):
    out, i = [], 0
    table = {"\\": "\\", "t": "\t", "r": "\r", "n": "\n"}
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append(table.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


class Driver:
    def __init__(self, session, exe):
        self.process = session.start(exe, name="driver", stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE)
        self.buffer = b""
        self.call("list-windows", timeout_s=60)  # answers once Wine is up

    def _read_line(self, timeout_s):
        fd = self.process.stdout.fileno()
        while b"\n" not in self.buffer:
            ready, _, _ = select.select([fd], [], [], timeout_s)
            if not ready:
                raise DriverError(f"the driver gave no answer within {timeout_s} s")
            chunk = os.read(fd, 65536)
            if not chunk:
                raise DriverError("the driver ended")
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode("latin-1").rstrip("\r")

    def call(self, *words, timeout_s=None):
        """Sends one request; returns (status, fields)."""
        request = "\t".join(escape(word) for word in words) + "\n"
        self.process.stdin.write(request.encode("latin-1"))
        self.process.stdin.flush()
        if timeout_s is None:
            timeout_s = REPLY_GRACE_S + max(
                (int(w) / 1000 for w in words[1:] if str(w).isdigit()), default=0)
        status, *fields = self._read_line(timeout_s).split("\t")
        fields = [unescape(field) for field in fields]
        if status == "error":
            raise DriverError(f"{words[0]}: {' '.join(fields)}")
        return status, fields

    def ok(self, *words):
        """Sends a request that must succeed; returns its fields."""
        status, fields = self.call(*words)
        if status != "ok":
            raise DriverError(f"{' '.join(map(str, words))}: {' '.join(fields)}")
        return fields

    def holds(self, *words):
        """Whether a request's condition was met."""
        return self.call(*words)[0] == "ok"

    # Small helpers over the commands.

    def text(self, win, control_id):
        return self.ok("text", win, control_id)[0]

    def state(self, win, control_id):
        fields = self.ok("state", win, control_id)
        return dict(field.split("=", 1) for field in fields)

    def controls(self, win):
        """Every control below the window, its rectangle in the window's client area."""
        rows = []
        for field in self.ok("controls", win):
            cid, cls, parent, left, top, width, height, text = field.split(UNIT, 7)
            rows.append(dict(id=int(cid), cls=cls, parent=int(parent), left=int(left),
                             top=int(top), width=int(width), height=int(height), text=text))
        return rows

    def windows(self):
        rows = []
        for field in self.ok("list-windows"):
            hwnd, cls, title, pid = field.split(UNIT, 3)
            rows.append(dict(hwnd=hwnd, cls=cls, title=title, pid=int(pid)))
        return rows

    def close(self):
        try:
            self.process.stdin.write(b"quit\n")
            self.process.stdin.close()
            self.process.wait(timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()
