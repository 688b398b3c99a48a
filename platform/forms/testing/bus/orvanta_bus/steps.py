"""Named steps of an end-to-end test, and how their failures read."""

import contextlib
import sys
import time


class StepFailed(AssertionError):
    """A step could not find or confirm what it needs; the message names it."""


class Steps:
    """Prints each step as it runs and names the step that failed."""

    def __init__(self, out=None):
        self.out = out or sys.stdout
        self.done = []

    @contextlib.contextmanager
    def __call__(self, title):
        started = time.monotonic()
        print(f"step: {title}", file=self.out, flush=True)
        try:
            yield
        except StepFailed as failure:
            raise StepFailed(f"step '{title}' failed: {failure}") from None
        self.done.append(title)
        print(f"  ok ({time.monotonic() - started:.1f} s)", file=self.out, flush=True)


def expect(condition, message):
    """Fails the step with message unless condition holds."""
    if not condition:
        raise StepFailed(message)


def expect_equal(expected, actual, what):
    if expected != actual:
        raise StepFailed(f"{what} is '{actual}', expected '{expected}'")
