"""Reading one accessible over the accessibility bus: its role, name,
description, states, relations, text and extents, each read anew from the
program; walking the accessibles below one; naming one in a message.
"""

import re

import pyatspi

# Views whose items are only looked through when an item is asked for.
ITEM_VIEWS = {"table", "tree table", "tree", "list", "list box", "table row"}
ITEM_ROLES = {"list item", "table cell", "tree item", "menu", "menu item", "page tab", "table row"}
WINDOW_ROLES = {"frame", "filler", "dialog", "window", "alert"}
MAX_NODES = 4000


def matches(expected, actual):
    if expected is None:
        return True
    if isinstance(expected, re.Pattern):
        return expected.fullmatch(actual or "") is not None
    return expected == actual


def shown(value):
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


def length_of(accessible):
    try:
        return accessible.queryText().characterCount
    except NotImplementedError:
        return len(name_of(accessible))


def walk(root, items=False):
    """Every accessible below root, breadth first; item views are only
    looked through when items is true."""
    pending = [root]
    seen = 0
    while pending and seen < MAX_NODES:
        node = pending.pop(0)
        for child in children_of(node):
            seen += 1
            yield child
            if items or role_of(child) not in ITEM_VIEWS:
                pending.append(child)


def same(first, second):
    """Whether two accessibles are one object of the program."""
    try:
        return (first.get_process_id(), first.path) == (second.get_process_id(), second.path)
    except Exception:
        return first == second


def where(accessible):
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
