"""What a testing tool sees of one program over the accessibility bus, and
what it does there: finding controls by name, role, label and description,
reading their texts, values and extents, and clicking with the real pointer
at the centre of the extents it read.
"""

import os
import re
import subprocess
import time

import pyatspi

from .steps import StepFailed

# Views whose items are only looked through when an item is asked for.
_ITEM_VIEWS = {"table", "tree table", "tree", "list", "list box", "table row"}
_ITEM_ROLES = {"list item", "table cell", "tree item", "menu item", "page tab", "table row"}
_WINDOW_ROLES = {"frame", "filler", "dialog", "window", "alert"}
_MAX_NODES = 4000


def _matches(expected, actual):
    if expected is None:
        return True
    if isinstance(expected, re.Pattern):
        return expected.fullmatch(actual or "") is not None
    return expected == actual


def describe(name=None, role=None, description=None, label=None):
    """How a failure message names what was looked for."""
    parts = []
    if role:
        parts.append(role)
    if description is not None:
        parts.append(_shown(description))
    if name is not None:
        parts.append(f"named {_shown(name)}")
    if label is not None:
        parts.append(f"labelled {_shown(label)}")
    return " ".join(parts) or "anything"


def _shown(value):
    return f"/{value.pattern}/" if isinstance(value, re.Pattern) else f"'{value}'"


class Extents:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def holds(self, x, y):
        return self.x <= x < self.x + self.width and self.y <= y < self.y + self.height

    def __repr__(self):
        return f"({self.x}, {self.y}) {self.width}x{self.height}"


def role_of(accessible):
    try:
        return accessible.getRoleName()
    except Exception:
        return ""


def fresh(accessible):
    """The accessible with what the client remembers of it forgotten, so
    that its name, states and relations are read anew from the program."""
    try:
        accessible.clear_cache()
    except Exception:
        pass
    return accessible


def name_of(accessible):
    try:
        return fresh(accessible).name or ""
    except Exception:
        return ""


def description_of(accessible):
    try:
        return accessible.description or ""
    except Exception:
        return ""


def extents_of(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return Extents(box.x, box.y, box.width, box.height)


def children_of(accessible):
    try:
        count = accessible.childCount
    except Exception:
        return []
    found = []
    for index in range(max(count, 0)):
        try:
            child = accessible.getChildAtIndex(index)
        except Exception:
            continue
        if child is not None:
            found.append(child)
    return found


def is_showing(accessible):
    try:
        return accessible.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def labels_of(accessible):
    """The names of what labels this accessible (its LABELLED_BY targets)."""
    names = []
    try:
        relations = accessible.getRelationSet()
    except Exception:
        return names
    for relation in relations:
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for index in range(relation.getNTargets()):
                names.append(name_of(relation.getTarget(index)))
    return names


def labelled_targets(label):
    """What a label names through its LABEL_FOR relation."""
    targets = []
    try:
        relations = label.getRelationSet()
    except Exception:
        return targets
    for relation in relations:
        if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
            targets.extend(relation.getTarget(i) for i in range(relation.getNTargets()))
    return targets


def text_of(accessible):
    """The accessible's text: its Text interface, else its name."""
    try:
        text = accessible.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return name_of(accessible)


def _length_of(accessible):
    try:
        return accessible.queryText().characterCount
    except NotImplementedError:
        return len(name_of(accessible))


def walk(root, items=False):
    """Every accessible below root, breadth first; item views are only
    looked through when items is true."""
    pending = [root]
    seen = 0
    while pending and seen < _MAX_NODES:
        node = pending.pop(0)
        for child in children_of(node):
            seen += 1
            yield child
            if items or role_of(child) not in _ITEM_VIEWS:
                pending.append(child)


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
            return [_where(window) for window in self.windows()]
        except StepFailed:
            return []

    def wait_closed(self, window, timeout=None):
        """Waits until a window is no longer shown."""
        self.wait_until(lambda: not is_showing(fresh(window)),
                        f"{_where(window)} is still open", timeout)

    def message_box(self, title, text, timeout=None):
        """A message box (an alert or dialog) by its title, showing text."""
        box = self.window(title, timeout)
        if role_of(box) not in ("alert", "dialog"):
            raise StepFailed(f"the window {_where(box)} is no message box")
        self.find(box, role="label", name=text)
        return box

    def window(self, name, timeout=None):
        """A showing top-level window by its caption."""
        def found():
            for window in self.windows():
                if _matches(name, name_of(window)):
                    return window
            return None
        return self.wait(found, f"window named {_shown(name)}", timeout)

    def find(self, root, name=None, role=None, description=None, label=None, items=False,
             showing=True, timeout=None):
        """The first accessible below root that matches everything given."""
        wanted = describe(name, role, description, label)
        items = items or role in _ITEM_ROLES

        def found():
            for node in walk(root, items):
                if not _matches(role, role_of(node)):
                    continue
                if not _matches(name, name_of(node)):
                    continue
                if not _matches(description, description_of(node)):
                    continue
                if label is not None and not any(_matches(label, text) for text in labels_of(node)):
                    continue
                if showing and not is_showing(node):
                    continue
                return node
            return None
        return self.wait(found, f"{wanted} in {_where(root)}", timeout)

    def find_all(self, root, role=None, items=True):
        return [n for n in walk(root, items) if _matches(role, role_of(n))]

    def labelled(self, root, label, timeout=None):
        """The control that a label with this caption names, read both ways:
        the label's LABEL_FOR target, which must name that label back."""
        caption = self.find(root, name=label, role="label", timeout=timeout)
        # A label that names only itself names no control.
        targets = [target for target in labelled_targets(caption) if not _same(target, caption)]
        if not targets:
            raise StepFailed(f"label '{label}' in {_where(root)} names no control (no LABEL_FOR relation "
                             "to another accessible)")
        control = targets[0]
        if name_of(caption) not in labels_of(control):
            raise StepFailed(f"{_where(control)} is not LABELLED_BY label '{label}'")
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
            raise StepFailed(f"{_where(table)} is no table") from None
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
            self.wait_until(lambda: _matches(expected, name_of(accessible)), "", timeout)
        except StepFailed:
            cause = f" after {after}" if after else ""
            raise StepFailed(f"{_where(accessible)} reads '{name_of(accessible)}'{cause}, "
                             f"expected {_shown(expected)}") from None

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
            raise StepFailed(f"{_where(accessible)} has no extents to click ({extents})")
        x, y = extents.centre()
        container = self._container(accessible)
        if container is not None:
            bounds = extents_of(container)
            if not bounds.holds(x, y):
                raise StepFailed(
                    f"the centre ({x}, {y}) of the extents {extents} of {_where(accessible)} lies outside "
                    f"{_where(container)} {bounds}: a click there misses it")
        self._xdotool("mousemove", "--sync", str(x), str(y))
        self._xdotool("click", "1")
        time.sleep(0.2)

    def _container(self, accessible):
        try:
            parent = accessible.parent
        except Exception:
            return None
        if role_of(accessible) in _ITEM_ROLES:
            return parent
        while parent is not None and role_of(parent) not in _WINDOW_ROLES:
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
            return _length_of(fresh(box)) == len(text) if hidden else text_of(fresh(box)) == text
        try:
            self.wait_until(holds, "", timeout=5)
        except StepFailed:
            held = f"{_length_of(box)} characters" if hidden else f"'{text_of(box)}'"
            raise StepFailed(f"{_where(box)} holds {held} after typing '{text}'") from None

    def text(self, accessible):
        """The accessible's text as the program gives it now."""
        return text_of(fresh(accessible))

    def type(self, text):
        """Types text with the real keyboard into what has the focus."""
        self._xdotool("type", "--delay", "20", text)

    def key(self, *names):
        self._xdotool("key", *names)


def _same(first, second):
    """Whether two accessibles are one object of the program."""
    try:
        return (first.get_process_id(), first.path) == (second.get_process_id(), second.path)
    except Exception:
        return first == second


def _where(accessible):
    """How a message names an accessible: role, control name and caption."""
    role = role_of(accessible)
    description = description_of(accessible)
    name = name_of(accessible)
    parts = [role or "accessible"]
    if description:
        parts.append(description)
    if name:
        parts.append(f"'{name}'")
    return " ".join(parts)
