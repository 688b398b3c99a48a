"""A private desktop for one program: an Xvfb display, a session bus of its
own and an accessibility bus on it, so that tests running side by side never
see each other's programs.
"""

import contextlib
import ctypes
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

from .processes import Started, descendants, is_running

_PR_SET_CHILD_SUBREAPER = 36


class SetupFailed(Exception):
    """The desktop could not be started (not a fault of the program)."""


def _read_line(fd, timeout, what):
    """One line a starting process writes to fd, within timeout seconds."""
    data = b""
    deadline = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise SetupFailed(f"{what} did not answer within {timeout:.0f} s")
        chunk = os.read(fd, 4096)
        if not chunk:
            raise SetupFailed(f"{what} ended before it answered")
        data += chunk
    return data.decode().strip()


def _adopt_orphans():
    """Makes this process the one that inherits the orphans of what it
    starts, so that a daemon that leaves its parent is still found below it."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    except (OSError, AttributeError):
        pass


def _reap_adopted():
    """Collects the exit status of orphans this process inherited."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


@contextlib.contextmanager
def _stop_requests_ignored():
    """Ignores SIGTERM for a while (where this is the main thread)."""
    try:
        previous = signal.signal(signal.SIGTERM, signal.SIG_IGN)
    except ValueError:
        previous = None
    try:
        yield
    finally:
        if previous is not None:
            signal.signal(signal.SIGTERM, previous)


def _bus_call(env, *args):
    return subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--reply-timeout=5000", *args],
        env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=15)


class Desktop:
    """Xvfb, a session bus and the accessibility bus, started in this order.

    The environment for programs and for the accessibility client is in
    `env`; this process's own environment is pointed at the same display and
    buses, so that the client library finds them.
    """

    def __init__(self, size="1280x1024"):
        self.size = size
        self.started = []
        self.folder = tempfile.mkdtemp(prefix="orvanta-bus-")
        self.runtime = os.path.join(self.folder, "runtime")
        self.env = {}

    def __enter__(self):
        _adopt_orphans()
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start_reporting(self, name, argv, env, what):
        """Starts argv, which writes one line to the file descriptor named
        by "{fd}" in its arguments; that line."""
        read_end, write_end = os.pipe()
        try:
            argv = [arg.replace("{fd}", str(write_end)) for arg in argv]
            self.started.append(Started(name, argv, env, pass_fds=(write_end,)))
            os.close(write_end)
            write_end = -1
            return _read_line(read_end, 20, what)
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)

    def _start(self):
        runtime = self.runtime
        os.mkdir(runtime, 0o700)
        base = {key: value for key, value in os.environ.items()
                if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                               "AT_SPI_BUS_ADDRESS", "XAUTHORITY", "QT_QPA_PLATFORM")}
        base["XDG_RUNTIME_DIR"] = runtime
        base["HOME"] = os.environ.get("HOME", self.folder)

        number = self._start_reporting(
            "Xvfb", ["Xvfb", "-displayfd", "{fd}", "-nolisten", "tcp", "-noreset",
                     "-screen", "0", self.size + "x24"], base, "Xvfb")
        base["DISPLAY"] = ":" + number

        address = self._start_reporting(
            "session bus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                            "--print-address={fd}"], base, "the session bus")
        base["DBUS_SESSION_BUS_ADDRESS"] = address

        self.started.append(Started(
            "accessibility bus launcher",
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"], base))
        accessibility_bus = self._accessibility_bus_address(base)
        _bus_call(base, "--dest=org.a11y.Bus", "/org/a11y/bus",
                  "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                  "string:IsEnabled", "variant:boolean:true")

        base["QT_QPA_PLATFORM"] = "xcb"
        base["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env = base
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = base[key]
        # The client is told the accessibility bus's address directly; a
        # program is not: Qt takes an address given that way as a sign to
        # start before its bridge listens, and then never offers its objects.
        os.environ["AT_SPI_BUS_ADDRESS"] = accessibility_bus
        self.accessibility_bus = accessibility_bus

    def _accessibility_bus_address(self, env):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            reply = _bus_call(env, "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
            if reply.returncode == 0 and '"' in reply.stdout:
                return reply.stdout.split('"')[1]
            time.sleep(0.1)
        raise SetupFailed("the accessibility bus launcher did not give its address")

    def _runs_here(self, pid):
        """Whether a process runs on this desktop: it has the desktop's
        private runtime folder."""
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                variables = environ.read().split(b"\0")
        except OSError:
            return False
        return f"XDG_RUNTIME_DIR={self.runtime}".encode() in variables

    def start(self, name, argv, env=None, cwd=None, log=None):
        """Starts a program on this desktop, in a process group of its own."""
        program_env = dict(self.env)
        program_env.update(env or {})
        started = Started(name, argv, program_env, cwd=cwd, stdout=log)
        self.started.append(started)
        return started

    def close(self):
        """Ends everything started here, last started first, by process id;
        then whatever of this desktop is still left below this process (a
        daemon that left its parent, which this process adopted).

        A request to stop that arrives meanwhile is what this already does,
        and must not cut it short: a client library connected to the
        desktop's session bus asks its own process to stop when that bus
        goes away."""
        with _stop_requests_ignored():
            self._end_everything()

    def _end_everything(self):
        for started in reversed(self.started):
            started.end()
        self.started = []
        killed = []
        for pid in descendants(os.getpid()):
            if is_running(pid) and self._runs_here(pid):
                try:
                    os.kill(pid, signal.SIGKILL)
                    killed.append(pid)
                except ProcessLookupError:
                    pass
        # A kill takes effect a moment later (longer on a busy machine):
        # what was killed is waited for, its exit collected as it comes.
        deadline = time.monotonic() + 10
        while True:
            _reap_adopted()
            if not any(is_running(pid) for pid in killed) or time.monotonic() >= deadline:
                break
            time.sleep(0.02)
        shutil.rmtree(self.folder, ignore_errors=True)
