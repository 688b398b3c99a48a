"""The inventory's record forms as a testing tool drives them over the
accessibility bus: a record form opened from the toolbar, a field read by
its label, the next record, and a report whose order the options' check box
decides, opened in the viewer."""

import re

from orvanta_bus.scenario import run
from orvanta_bus.steps import StepFailed, expect

MAIN_WINDOW = "Orvanta Inventory Management"


def open_products(screen, step):
    with step("open the products form from the toolbar"):
        main = screen.window(MAIN_WINDOW, timeout=60)
        screen.click(screen.find(main, role="push button", description="cmdProducts"))
        return screen.find(main, role="frame", name="Products")


def read_and_move(screen, step, form):
    with step("read the composition by its label"):
        composition = screen.labelled(form, "Composition:")
        first = screen.text(composition)
        expect(first, "the text box labelled 'Composition:' is empty on the first record")

    with step("move to the next record"):
        screen.click(screen.find(form, role="push button", name="Next"))
        screen.wait_until(lambda: screen.text(composition) not in ("", first),
                          f"the text box labelled 'Composition:' still reads '{first}' after a click on Next")
    return screen.text(composition)


def report_in_descending_order(screen, step, form):
    with step("toggle chkOrder in the report options"):
        screen.click(screen.find(form, role="push button", name="Report"))
        options = screen.window("Create Inventory Report")
        ascending = screen.find(options, role="check box", description="chkOrder")
        was = screen.checked(ascending)
        screen.click(ascending)
        screen.wait_until(lambda: screen.checked(ascending) != was,
                          f"check box chkOrder stays {'checked' if was else 'unchecked'} after a click")
        expect(not screen.checked(ascending), "check box chkOrder is checked after the toggle")

    with step("open the report in the viewer"):
        screen.click(screen.find(options, role="push button", name="OK"))
        viewer = screen.window(re.compile(r"tblProducts.*\.txt"))
        return screen.text(screen.find(viewer, role="text"))


def check_report(report, composition):
    keys = [int(key) for key in re.findall(r"^ID:\s*(\d+)", report, re.MULTILINE)]
    expect(len(keys) > 1, f"the report lists {len(keys)} products")
    if keys != sorted(keys, reverse=True):
        raise StepFailed(f"the report's products are not in descending order: {keys}")
    expect(f"Composition: \t{composition}" in report,
           f"the report does not list the composition '{composition}' of the form")


def record_form(screen, step, program):
    form = open_products(screen, step)
    composition = read_and_move(screen, step, form)
    report = report_in_descending_order(screen, step, form)
    with step("read the report"):
        check_report(report, composition)


if __name__ == "__main__":
    # No desktop viewer on the program's path: the report opens in the
    # program's own viewer, where the accessibility bus reaches it.
    run("StockwiseC", record_form, env={"PATH": "/nonexistent"})
