"""The harness of the tests over the accessibility bus: what it starts it
ends, by process id, whatever those processes do; desktops side by side
share nothing; a program folder's data is the test's own."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from orvanta_bus.desktop import Desktop
from orvanta_bus.processes import Started, descendants, is_running
from orvanta_bus.scenario import SKIPPED, copy_program_folder, missing_tools
from orvanta_bus.steps import StepFailed, Steps


def _command(pid):
    try:
        with open(f"/proc/{pid}/comm") as comm:
            return comm.read().strip()
    except OSError:
        return ""


def _wait_for_children(pid, count, command=None, timeout=10):
    """The running processes below pid, once count of them run command."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = [p for p in descendants(pid) if is_running(p)]
        if len([p for p in found if command in (None, _command(p))]) >= count:
            return found
        time.sleep(0.05)
    raise AssertionError(f"process {pid} did not start {count} children")


class EndingProcesses(unittest.TestCase):
    def test_a_process_that_ignores_the_request_to_end_is_killed_with_its_children(self):
        # Ignored signals stay ignored in the children too.
        started = Started("stubborn", ["sh", "-c", "trap '' TERM; sleep 60 & sleep 60 & wait"], dict(os.environ))
        family = [started.pid] + _wait_for_children(started.pid, 2)
        started.end(grace=0.5)
        self.assertEqual([pid for pid in family if is_running(pid)], [])

    def test_a_process_that_has_ended_leaves_nothing_to_end(self):
        started = Started("quick", ["true"], dict(os.environ))
        started.process.wait(timeout=10)
        started.end()
        self.assertFalse(started.running())


class PrivateDesktops(unittest.TestCase):
    def test_closing_ends_the_display_the_buses_the_program_and_a_daemon_it_left_behind(self):
        with Desktop() as desktop:
            program = desktop.start("program", ["sh", "-c", "sleep 60 & wait"])
            # A daemon that leaves its parent and its process group.
            daemon = desktop.start("daemon", ["sh", "-c", "setsid sleep 61 & exit 0"])
            daemon.process.wait(timeout=10)
            everything = _wait_for_children(os.getpid(), 2, "sleep")
            self.assertIn("Xvfb", [_command(pid) for pid in everything])
            self.assertTrue(program.running())
        self.assertEqual([pid for pid in everything if is_running(pid)], [])
        self.assertEqual([pid for pid in descendants(os.getpid()) if is_running(pid)], [])
        self.assertFalse(os.path.exists(desktop.folder))

    def test_desktops_side_by_side_have_their_own_display_and_buses(self):
        with Desktop() as first, Desktop() as second:
            for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
                self.assertNotEqual(first.env[key], second.env[key], key)
            self.assertNotEqual(first.accessibility_bus, second.accessibility_bus)
            # The display answers, and its accessibility bus is switched on.
            shown = subprocess.run(["xdotool", "getdisplaygeometry"], env=second.env,
                                   stdout=subprocess.PIPE, text=True, timeout=10)
            self.assertEqual(shown.stdout.split(), ["1280", "1024"])
            enabled = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status", "string:IsEnabled"],
                env=first.env, stdout=subprocess.PIPE, text=True, timeout=10)
            self.assertIn("boolean true", enabled.stdout)


class StoppedTests(unittest.TestCase):
    def test_a_test_stopped_by_a_signal_still_ends_its_program_and_desktop(self):
        with tempfile.TemporaryDirectory() as folder:
            bin_dir = os.path.join(folder, "bin")
            os.mkdir(bin_dir)
            program = os.path.join(bin_dir, "Program")
            with open(program, "w") as script:
                script.write("#!/bin/sh\nexec sleep 60\n")
            os.chmod(program, 0o755)
            test = os.path.join(folder, "waiting_test.py")
            with open(test, "w") as script:
                script.write("import time\n"
                             "from orvanta_bus.scenario import run\n"
                             "run('Program', lambda screen, step, program: time.sleep(60))\n")
            started = subprocess.Popen([sys.executable, test, "--bin-dir", bin_dir],
                                       stdout=subprocess.DEVNULL, env=dict(os.environ))
            family = []
            try:
                family = _wait_for_children(started.pid, 1, "sleep")
                self.assertIn("Xvfb", [_command(pid) for pid in family])
                started.terminate()
                self.assertNotEqual(started.wait(timeout=30), 0)
            finally:
                left = [pid for pid in family if is_running(pid)]
                for pid in [started.pid] + left:
                    if is_running(pid):
                        os.kill(pid, signal.SIGKILL)
                started.wait()
        self.assertEqual(left, [])


class ProgramFolders(unittest.TestCase):
    def test_the_copy_s_data_is_its_own_and_its_programs_are_the_build_s(self):
        with tempfile.TemporaryDirectory() as build, tempfile.TemporaryDirectory() as test:
            os.mkdir(os.path.join(build, "data"))
            with open(os.path.join(build, "data", "orders.db"), "w") as data:
                data.write("original")
            program = os.path.join(build, "Program")
            with open(program, "w") as binary:
                binary.write("#!/bin/sh\n")
            os.chmod(program, 0o755)

            folder = copy_program_folder(build, test)
            with open(os.path.join(folder, "data", "orders.db"), "w") as data:
                data.write("changed by the test")

            with open(os.path.join(build, "data", "orders.db")) as data:
                self.assertEqual(data.read(), "original")
            self.assertTrue(os.access(os.path.join(folder, "Program"), os.X_OK))


class FailureMessages(unittest.TestCase):
    def test_a_failed_step_names_the_step_and_what_it_missed(self):
        steps = Steps(out=open(os.devnull, "w"))
        with self.assertRaises(StepFailed) as failure:
            with steps("log in"):
                raise StepFailed("cannot find push button cmdOK")
        self.assertEqual(str(failure.exception), "step 'log in' failed: cannot find push button cmdOK")
        self.assertEqual(steps.done, [])


if __name__ == "__main__":
    missing = missing_tools()
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        sys.exit(SKIPPED)
    unittest.main()
