"""Processes the harness starts, and ending them again by process id.

Every process is started in a session of its own, so that it and what it
starts share one process group whose id is the process's own. Ending a
process ends that group and every descendant found under it, each by its
id, and never anything the harness did not start.
"""

import os
import signal
import subprocess
import time


def _parent_of(pid):
    """The parent's id of a running process, or None when it has gone."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            text = stat.read().decode("utf-8", "replace")
    except OSError:
        return None
    # The command name is in parentheses and may hold spaces and parentheses.
    fields = text[text.rindex(")") + 2:].split()
    return int(fields[1])


def descendants(pid):
    """The ids of every running process below pid."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            parent = _parent_of(int(entry))
            if parent is not None:
                children.setdefault(parent, []).append(int(entry))
    found = []
    pending = [pid]
    while pending:
        for child in children.get(pending.pop(), []):
            found.append(child)
            pending.append(child)
    return found


def is_running(pid):
    """True while pid names a process that has not ended (a zombie has)."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            text = stat.read().decode("utf-8", "replace")
    except OSError:
        return False
    return text[text.rindex(")") + 2] != "Z"


def _signal(pid, number):
    try:
        os.kill(pid, number)
    except ProcessLookupError:
        pass


class Started:
    """A process the harness started, in a process group of its own."""

    def __init__(self, name, argv, env, cwd=None, stdout=None, pass_fds=()):
        self.name = name
        self.process = subprocess.Popen(
            argv, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
            stdout=stdout if stdout is not None else subprocess.DEVNULL,
            stderr=subprocess.DEVNULL if stdout is None else subprocess.STDOUT,
            pass_fds=pass_fds, start_new_session=True)
        self.pid = self.process.pid

    def running(self):
        return self.process.poll() is None

    def end(self, grace=3.0):
        """Ends the process and everything it started, by their ids: a
        polite request first, then a kill for what is left after grace."""
        if self.process.poll() is not None and not descendants(self.pid):
            return
        family = [self.pid] + descendants(self.pid)
        for pid in family:
            _signal(pid, signal.SIGTERM)
        if self._wait_for_end(family, grace):
            return
        family += descendants(self.pid)
        for pid in family:
            if is_running(pid):
                _signal(pid, signal.SIGKILL)
        self._wait_for_end(family, grace)

    def _wait_for_end(self, family, timeout):
        """Waits until none of family runs; whether that came to pass."""
        deadline = time.monotonic() + timeout
        while True:
            self.process.poll()
            if not any(is_running(pid) for pid in family):
                return True
            if time.monotonic() >= deadline:
                return False
            time.sleep(0.05)
