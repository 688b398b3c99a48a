"""What a testing tool does with one program over the accessibility bus:
finding windows and controls by name, role, label and description, waiting
for what they show, and clicking and typing with the real pointer and
keyboard, at the centre of the extents it read.
"""

import os
import subprocess
import time

import pyatspi

from .accessibles import (ITEM_ROLES, WINDOW_ROLES, children_of, description_of, extents_of, fresh,
                          is_showing, labelled_targets, labels_of, length_of, matches, name_of, role_of,
                          same, shown, text_of, walk, where)
from .steps import StepFailed


def _describe(name=None, role=None, description=None):
    """How a failure message names what was looked for."""
    parts = []
    if role:
        parts.append(role)
    if description is not None:
        parts.append(shown(description))
    if name is not None:
        parts.append(f"named {shown(name)}")
    return " ".join(parts) or "anything"


class Screen:
    """The accessibility client's view of one program on a private desktop."""

    def __init__(self, display, pid, timeout=15.0):
        self.display = display
        self.pid = pid
        self.timeout = timeout
        self._application = None

    # Finding.

    def application(self):
        """The program's application object on the bus, found by process id."""
        if self._application is not None:
            return self._application

        def found():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in children_of(desktop):
                try:
                    if app.get_process_id() == self.pid:
                        return app
                except Exception:
                    continue
            return None

        self._application = self.wait(found, f"the program (process {self.pid}) on the accessibility bus",
                                      timeout=max(self.timeout, 30))
        return self._application

    def windows(self):
        return [w for w in children_of(self.application()) if is_showing(w)]

    def window_names(self):
        """How the showing top-level windows are named, for messages."""
        try:
            return [where(window) for window in self.windows()]
        except StepFailed:
            return []

    def wait_closed(self, window, timeout=None):
        """Waits until a window is no longer shown."""
        self.wait_until(lambda: not is_showing(fresh(window)),
                        f"{where(window)} is still open", timeout)

    def message_box(self, title, text, timeout=None):
        """A message box (an alert or dialog) by its title, showing text."""
        box = self.window(title, timeout)
        if role_of(box) not in ("alert", "dialog"):
            raise StepFailed(f"the window {where(box)} is no message box")
        self.find(box, role="label", name=text)
        return box

    def window(self, name, timeout=None):
        """A showing top-level window by its caption."""
        def found():
            for window in self.windows():
                if matches(name, name_of(window)):
                    return window
            return None
        return self.wait(found, f"window named {shown(name)}", timeout)

    def find(self, root, name=None, role=None, description=None, showing=True, timeout=None):
        """The first accessible below root that matches everything given (a
        text, or a pattern for the whole of it); items of lists, trees and
        tables are looked through when an item's role is asked for."""
        wanted = _describe(name, role, description)
        items = role in ITEM_ROLES

        def found():
            for node in walk(root, items):
                if not matches(role, role_of(node)):
                    continue
                if not matches(name, name_of(node)):
                    continue
                if not matches(description, description_of(node)):
                    continue
                if showing and not is_showing(node):
                    continue
                return node
            return None
        return self.wait(found, f"{wanted} in {where(root)}", timeout)

    def labelled(self, root, label, timeout=None):
        """The control that a label with this caption names, read both ways:
        the label's LABEL_FOR target, which must name that label back."""
        caption = self.find(root, name=label, role="label", timeout=timeout)
        # A label that names only itself names no control.
        targets = [target for target in labelled_targets(caption) if not same(target, caption)]
        if not targets:
            raise StepFailed(f"label '{label}' in {where(root)} names no control (no LABEL_FOR relation "
                             "to another accessible)")
        control = targets[0]
        if name_of(caption) not in labels_of(control):
            raise StepFailed(f"{where(control)} is not LABELLED_BY label '{label}'")
        return control

    def wait(self, probe, what, timeout=None):
        """Asks probe until it gives something, or fails naming what."""
        deadline = time.monotonic() + (timeout if timeout is not None else self.timeout)
        while True:
            value = probe()
            if value:
                return value
            if time.monotonic() >= deadline:
                raise StepFailed(f"cannot find {what}")
            time.sleep(0.2)

    def wait_until(self, condition, what, timeout=None):
        """Waits until condition() holds; fails with what otherwise."""
        deadline = time.monotonic() + (timeout if timeout is not None else self.timeout)
        while not condition():
            if time.monotonic() >= deadline:
                raise StepFailed(what)
            time.sleep(0.2)

    def name(self, accessible):
        """The accessible's name as the program gives it now."""
        return name_of(accessible)

    def extents(self, accessible):
        """Where the accessible is on the screen."""
        return extents_of(accessible)

    def cells(self, table):
        """A table's cells as (row description, column description, cell),
        row by row, through its Table interface."""
        try:
            grid = table.queryTable()
        except NotImplementedError:
            raise StepFailed(f"{where(table)} is no table") from None
        found = []
        for row in range(grid.nRows):
            for column in range(grid.nColumns):
                found.append((grid.getRowDescription(row), grid.getColumnDescription(column),
                              grid.getAccessibleAt(row, column)))
        return found

    def checked(self, accessible):
        """Whether a check box or option button is checked now."""
        try:
            return fresh(accessible).getState().contains(pyatspi.STATE_CHECKED)
        except Exception:
            return False

    def wait_for_name(self, accessible, expected, after=None, timeout=None):
        """Waits until the accessible's name is expected (a text or a
        pattern); the failure names the control, what it reads and what
        came before (after)."""
        try:
            self.wait_until(lambda: matches(expected, name_of(accessible)), "", timeout)
        except StepFailed:
            cause = f" after {after}" if after else ""
            raise StepFailed(f"{where(accessible)} reads '{name_of(accessible)}'{cause}, "
                             f"expected {shown(expected)}") from None

    # Acting with the real pointer and keyboard.

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env={"DISPLAY": self.display, "PATH": os.environ.get("PATH", "")},
                       check=True, stdout=subprocess.DEVNULL, timeout=20)

    def click(self, accessible):
        """Clicks with the pointer at the centre of the accessible's extents.
        The centre must lie inside the view of an item (its parent), or the
        window of a control: a click there would otherwise land on something
        else."""
        extents = extents_of(accessible)
        if extents.width <= 0 or extents.height <= 0:
            raise StepFailed(f"{where(accessible)} has no extents to click ({extents})")
        x, y = extents.centre()
        container = self._container(accessible)
        if container is not None:
            bounds = extents_of(container)
            if not bounds.holds(x, y):
                raise StepFailed(
                    f"the centre ({x}, {y}) of the extents {extents} of {where(accessible)} lies outside "
                    f"{where(container)} {bounds}: a click there misses it")
        self._xdotool("mousemove", "--sync", str(x), str(y))
        self._xdotool("click", "1")
        time.sleep(0.2)

    def _container(self, accessible):
        try:
            parent = accessible.parent
        except Exception:
            return None
        if role_of(accessible) in ITEM_ROLES:
            return parent
        while parent is not None and role_of(parent) not in WINDOW_ROLES:
            parent = parent.parent
        return parent

    def enter_text(self, box, text):
        """Clicks into a text box, selects what it holds and types text over
        it with the real keyboard; the box must then hold text."""
        self.click(box)
        self.key("End", "shift+Home")
        self.type(text)
        # A password box keeps its text to itself and tells only its length.
        hidden = role_of(box) == "password text"

        def holds():
            return length_of(fresh(box)) == len(text) if hidden else text_of(fresh(box)) == text
        try:
            self.wait_until(holds, "", timeout=5)
        except StepFailed:
            held = f"{length_of(box)} characters" if hidden else f"'{text_of(box)}'"
            raise StepFailed(f"{where(box)} holds {held} after typing '{text}'") from None

    def text(self, accessible):
        """The accessible's text as the program gives it now."""
        return text_of(fresh(accessible))

    def type(self, text):
        """Types text with the real keyboard into what has the focus."""
        self._xdotool("type", "--delay", "20", text)

    def key(self, *names):
        self._xdotool("key", *names)
