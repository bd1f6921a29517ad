"""The Wine side of the end-to-end tests: one prefix under the build folder,
made once and reused, and a virtual X display per test.

Every Windows program of a test runs in the prefix's virtual desktop
(1024x768), in which Wine draws window frames, so the close and minimise
boxes can be clicked and screenshots look as on Windows.
"""

import contextlib
import fcntl
import os
import pathlib
import shutil
import subprocess
import tempfile
import time

STAMP_VERSION = "3"
DESKTOP_SIZE = "1024x768"
WINE_FONTS = pathlib.Path("/usr/share/wine/fonts")


def windows_path(path):
    """The path as Wine's programs see it: drive Z: is the root."""
    return "Z:" + str(pathlib.Path(path).resolve()).replace("/", "\\")


def base_environment(prefix):
    env = dict(os.environ)
    env.update(
        WINEPREFIX=str(prefix),
        WINEARCH="win32",
        WINEDEBUG="-all",
        # No Mono or Gecko installer, no menu entries on the host.
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
    )
    env.pop("DISPLAY", None)
    return env


class WinePrefix:
    """The shared prefix: crash dialog off, virtual desktop on, TEMP and TMP
    in a folder of the build tree, Wine's own fonts where Wine finds them."""

    def __init__(self, work):
        self.work = pathlib.Path(work).resolve()
        self.path = self.work / "prefix"
        self.temp = self.work / "temp"
        self.env = base_environment(self.path)

    def _stamp_text(self):
        return f"{STAMP_VERSION} {windows_path(self.temp)}\n"

    def _stamp(self):
        return self.path / ".quorvik-e2e-ready"

    def is_ready(self):
        stamp = self._stamp()
        return stamp.exists() and stamp.read_text() == self._stamp_text()

    def ensure(self):
        """Makes the prefix unless it is already made with these settings."""
        self.temp.mkdir(parents=True, exist_ok=True)
        if self.is_ready():
            return False
        if self.path.exists():
            self.kill_server()
            shutil.rmtree(self.path)
        self.path.mkdir(parents=True)
        subprocess.run(["wineboot", "-i"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        self._apply_registry()
        self._link_fonts()
        self.wait_server()
        self._stamp().write_text(self._stamp_text())
        return True

    def _apply_registry(self):
        temp = windows_path(self.temp).replace("\\", "\\\\")
        text = (
            "REGEDIT4\n\n"
            "[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\n"
            '"ShowCrashDialog"=dword:00000000\n\n'
            "[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\n"
            '"Desktop"="Default"\n\n'
            "[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\n"
            f'"Default"="{DESKTOP_SIZE}"\n\n'
            "[HKEY_CURRENT_USER\\Environment]\n"
            f'"TEMP"="{temp}"\n'
            f'"TMP"="{temp}"\n'
        )
        with tempfile.NamedTemporaryFile("w", suffix=".reg", dir=self.work,
                                         delete=False) as reg:
            reg.write(text)
        try:
            subprocess.run(["wine", "regedit", "/S", windows_path(reg.name)], env=self.env,
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=120)
        finally:
            os.unlink(reg.name)

    def _link_fonts(self):
        # This Wine build does not look in its own font folder; without
        # Marlett the caption buttons show letters instead of glyphs.
        fonts = self.path / "drive_c" / "windows" / "Fonts"
        fonts.mkdir(parents=True, exist_ok=True)
        for font in sorted(WINE_FONTS.glob("*.ttf")) if WINE_FONTS.exists() else []:
            target = fonts / font.name
            if not target.exists():
                target.symlink_to(font)

    def wait_server(self):
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)

    def kill_server(self):
        """Ends every Windows process of the prefix and its server."""
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=60)
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=60)

    @contextlib.contextmanager
    def locked(self):
        """One test at a time per prefix, also outside CTest."""
        self.work.mkdir(parents=True, exist_ok=True)
        with open(self.work / "prefix.lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            yield


class VirtualDisplay:
    """An Xvfb server on a display number it picks itself."""

    def __init__(self, size=DESKTOP_SIZE):
        self.size = size
        self.process = None
        self.name = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.size}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        return False

    def screenshot(self, path, crop=None):
        """Saves the screen; crop is (left, top, width, height)."""
        pathlib.Path(path).parent.mkdir(parents=True, exist_ok=True)
        command = ["import", "-display", self.name, "-window", "root"]
        if crop:
            left, top, width, height = crop
            command += ["-crop", f"{width}x{height}+{left}+{top}", "+repage"]
        subprocess.run(command + [str(path)], check=True, timeout=60)


class WineSession:
    """The prefix on one display: starts Windows programs and, at its end,
    ends all of them and the server."""

    def __init__(self, prefix, display, log_dir):
        self.prefix = prefix
        self.display = display
        self.log_dir = pathlib.Path(log_dir)
        self.env = dict(prefix.env, DISPLAY=display.name)
        self.processes = []

    def __enter__(self):
        self.log_dir.mkdir(parents=True, exist_ok=True)
        return self

    def __exit__(self, *exc):
        self.prefix.kill_server()
        for process in self.processes:
            with contextlib.suppress(subprocess.TimeoutExpired):
                process.wait(timeout=10)
        return False

    def start(self, exe, *args, name=None, stdin=None, stdout=None):
        """Starts a Windows program; its output goes to a log file unless a
        pipe is asked for."""
        name = name or pathlib.Path(exe).stem
        log = open(self.log_dir / f"{name}.log", "ab")
        process = subprocess.Popen(["wine", str(exe), *map(str, args)], env=self.env,
                                   stdin=stdin if stdin is not None else subprocess.DEVNULL,
                                   stdout=stdout if stdout is not None else log, stderr=log)
        log.close()
        self.processes.append(process)
        return process

    def run(self, exe, *args, timeout=120, cwd=None):
        """Runs a Windows console program to its end, in the folder cwd
        when one is given (Wine starts it with that as its working folder)."""
        started = time.monotonic()
        result = subprocess.run(["wine", str(exe), *map(str, args)], env=self.env,
                                capture_output=True, timeout=timeout, cwd=cwd)
        result.seconds = time.monotonic() - started
        return result


def _serve_display(work):
    """Starts Xvfb for manual use unless one started here still runs;
    prints its display name."""
    work = pathlib.Path(work).resolve()
    work.mkdir(parents=True, exist_ok=True)
    pid_file, name_file = work / "xvfb.pid", work / "xvfb.display"
    if pid_file.exists() and name_file.exists():
        pid = int(pid_file.read_text())
        with contextlib.suppress(ProcessLookupError, PermissionError):
            os.kill(pid, 0)
            return name_file.read_text().strip()
    display = VirtualDisplay().__enter__()
    pid_file.write_text(str(display.process.pid))
    name_file.write_text(display.name)
    return display.name


if __name__ == "__main__":
    import sys

    if len(sys.argv) != 2:
        sys.exit("usage: wine_env.py WORK  (makes the prefix, starts a display, prints exports)")
    prefix = WinePrefix(sys.argv[1])
    prefix.ensure()
    print(f"export WINEPREFIX={prefix.path} WINEDEBUG=-all "
          f"WINEDLLOVERRIDES='{prefix.env['WINEDLLOVERRIDES']}' DISPLAY={_serve_display(sys.argv[1])}")
