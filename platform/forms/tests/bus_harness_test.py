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
import warnings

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

    def test_closing_one_desktop_leaves_the_other_running(self):
        with Desktop() as first:
            program = first.start("program", ["sleep", "60"])
            with Desktop():
                pass
            self.assertTrue(program.running())
            self.assertTrue(all(started.running() for started in first.started))


def _write_test(folder, program_text, waiting):
    """A program folder holding the shell script program_text as Program,
    and a test whose steps wait that many seconds; the test's command."""
    bin_dir = os.path.join(folder, "bin")
    os.mkdir(bin_dir)
    program = os.path.join(bin_dir, "Program")
    with open(program, "w") as script:
        script.write("#!/bin/sh\n" + program_text + "\n")
    os.chmod(program, 0o755)
    test = os.path.join(folder, "waiting_test.py")
    with open(test, "w") as script:
        script.write("import time\n"
                     "from orvanta_bus.scenario import run\n"
                     f"run('Program', lambda screen, step, program: time.sleep({waiting}))\n")
    return [sys.executable, test, "--bin-dir", bin_dir]


class TestsAsAWhole(unittest.TestCase):
    def test_a_program_that_ends_during_the_test_fails_it(self):
        with tempfile.TemporaryDirectory() as folder:
            finished = subprocess.run(_write_test(folder, "exit 3", 1), stdout=subprocess.PIPE, text=True,
                                      timeout=60)
        self.assertEqual(finished.returncode, 1)
        self.assertIn("Program ended during the test", finished.stdout)
        self.assertIn("Program ended with status 3", finished.stdout)

    def test_a_test_stopped_by_a_signal_still_ends_its_program_and_desktop(self):
        with tempfile.TemporaryDirectory() as folder:
            test = _write_test(folder, "exec sleep 60", 60)
            started = subprocess.Popen(test, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, env=dict(os.environ))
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

    def test_a_request_to_stop_while_the_desktop_ends_does_not_leave_it_running(self):
        # As a client library does when the session bus it used goes away.
        with tempfile.TemporaryDirectory() as folder:
            test = _write_test(folder, "trap 'kill -TERM $PPID; exit 0' TERM; sleep 60 & wait", 2)
            started = subprocess.Popen(test, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                       env=dict(os.environ), text=True)
            family = []
            try:
                family = _wait_for_children(started.pid, 1, "sleep")
                self.assertIn("Xvfb", [_command(pid) for pid in family])
                output, _ = started.communicate(timeout=60)
            finally:
                left = [pid for pid in family if is_running(pid)]
                for pid in [started.pid] + left:
                    if is_running(pid):
                        os.kill(pid, signal.SIGKILL)
                started.wait()
        self.assertEqual(left, [])
        self.assertEqual(started.returncode, 0, output)
        self.assertIn("every step passed", output)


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


class _Box:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height


class _Relation:
    def __init__(self, kind, targets):
        self.kind, self.targets = kind, targets

    def getRelationType(self):
        return self.kind

    def getNTargets(self):
        return len(self.targets)

    def getTarget(self, index):
        return self.targets[index]


class _Showing:
    def contains(self, state):
        return True


class _Accessible:
    """An accessible as the client library gives it, made up for the test."""

    def __init__(self, role, name="", description="", extents=(0, 0, 10, 10), parent=None, children=()):
        self.role, self.name, self.description = role, name, description
        self.box = _Box(*extents)
        self.parent = parent
        self.children = list(children)
        for child in self.children:
            child.parent = self
        self.path = f"/{role}/{name}/{description}"
        self.relations = []

    def getRoleName(self):
        return self.role

    def clear_cache(self):
        pass

    def queryComponent(self):
        return self

    def getExtents(self, coordinates):
        return self.box

    def get_process_id(self):
        return 1

    @property
    def childCount(self):
        return len(self.children)

    def getChildAtIndex(self, index):
        return self.children[index]

    def getState(self):
        return _Showing()

    def getRelationSet(self):
        return self.relations


class ClicksAndLabels(unittest.TestCase):
    """What the tests over the bus rely on to catch items drawn outside
    their view and labels that name no control."""

    def setUp(self):
        from orvanta_bus.screen import Screen
        self.screen = Screen(":99", 1)
        self.pointer = []
        self.screen._xdotool = lambda *args: self.pointer.append(args)

    def test_an_item_whose_centre_lies_outside_its_list_is_not_clicked(self):
        item = _Accessible("list item", "Margaret Olsen", extents=(584, 503, 707, 20))
        _Accessible("list", extents=(584, 443, 183, 180), children=[item])
        with self.assertRaises(StepFailed) as failure:
            self.screen.click(item)
        self.assertIn("list item 'Margaret Olsen'", str(failure.exception))
        self.assertIn("(584, 443) 183x180", str(failure.exception))
        self.assertEqual(self.pointer, [])

    def test_an_item_inside_its_list_is_clicked_at_its_centre(self):
        item = _Accessible("list item", "Margaret Olsen", extents=(584, 503, 183, 20))
        _Accessible("list", extents=(584, 443, 183, 180), children=[item])
        self.screen.click(item)
        self.assertEqual(self.pointer[0], ("mousemove", "--sync", "675", "513"))
        self.assertEqual(self.pointer[1], ("click", "1"))

    def test_a_control_outside_its_window_is_not_clicked(self):
        button = _Accessible("push button", "OK", extents=(900, 500, 80, 24))
        _Accessible("dialog", "Login", extents=(400, 400, 300, 200),
                    children=[_Accessible("panel", extents=(0, 0, 2000, 2000), children=[button])])
        with self.assertRaises(StepFailed):
            self.screen.click(button)
        self.assertEqual(self.pointer, [])

    def _login(self):
        import pyatspi
        label = _Accessible("label", "Password:")
        box = _Accessible("password text", description="txtPassword")
        form = _Accessible("dialog", "Login", children=[label, box])
        return pyatspi, form, label, box

    def test_a_label_names_the_control_that_names_it_back(self):
        pyatspi, form, label, box = self._login()
        label.relations = [_Relation(pyatspi.RELATION_LABEL_FOR, [label, box])]
        box.relations = [_Relation(pyatspi.RELATION_LABELLED_BY, [label])]
        self.assertIs(self.screen.labelled(form, "Password:", timeout=0), box)

    def test_a_label_that_names_only_itself_or_is_not_named_back_fails_naming_it(self):
        pyatspi, form, label, box = self._login()
        label.relations = [_Relation(pyatspi.RELATION_LABEL_FOR, [label])]
        with self.assertRaisesRegex(StepFailed, "label 'Password:' .* names no control"):
            self.screen.labelled(form, "Password:", timeout=0)
        label.relations = [_Relation(pyatspi.RELATION_LABEL_FOR, [box])]
        box.relations = [_Relation(pyatspi.RELATION_LABELLED_BY, [_Accessible("panel", "Account Info")])]
        with self.assertRaisesRegex(StepFailed, "txtPassword is not LABELLED_BY label 'Password:'"):
            self.screen.labelled(form, "Password:", timeout=0)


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
    # The client library's first import warns about how it is imported.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", ImportWarning)
        import pyatspi  # noqa: F401
    unittest.main()
