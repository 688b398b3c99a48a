"""The second runtime's showcase as a testing tool drives it over the
accessibility bus: the menu item m_about chosen by its name, and the
values of the samples window's graph, product by product."""

import re

from orvanta_bus.scenario import run
from orvanta_bus.steps import StepFailed, expect

MAIN_WINDOW = re.compile(r"Tavorin Quentor: Hanzel! with PowerBuilder 6\.0")
GRAPH = {
    "Cost Per Unit": {"Widget": 2.5, "Mini-Widget": 1.6, "Super-Widget": 5.1, "Gizmo": 3.2, "Gizmo Deluxe": 6.4},
    "Price Per Unit": {"Widget": 4.75, "Mini-Widget": 2.95, "Super-Widget": 9.5, "Gizmo": 5.99,
                       "Gizmo Deluxe": 11.25},
}


def choose_about(screen, step, main):
    with step("choose m_about by its name in the File menu"):
        file_menu = screen.find(main, role="menu", description="m_file")
        screen.click(file_menu)
        screen.click(screen.find(file_menu, role="menu item", description="m_about"))
        about = screen.window("About PB Hanzel...")
        screen.find(about, role="label", name="Tavorin Quentor for PowerBuilder 6.0")
        screen.click(screen.find(about, role="push button", name="OK"))
        screen.wait_closed(about)


def open_graph(screen, step, main):
    with step("open the graph on the samples window's DataWindows page"):
        screen.click(screen.find(main, role="push button", name="Next >>>"))
        samples = screen.window(re.compile(r".* - Sample Controls"))
        screen.click(screen.find(samples, role="page tab", name="DataWindows"))
        return screen.find(samples, role="chart", description="dw_graph_2")


def read_graph(screen, step, graph):
    with step("read the graph's values"):
        read = {}
        for product, series, point in screen.cells(graph):
            name = screen.name(point)
            found = re.fullmatch(rf"{re.escape(series)}, {re.escape(product)}: (-?\d+(?:\.\d+)?)", name)
            expect(found, f"the graph's point for {series}, {product} is named '{name}'")
            read.setdefault(series, {})[product] = float(found[1])
        if read != GRAPH:
            raise StepFailed(f"the graph reads {read}, expected {GRAPH}")


def about_and_graph(screen, step, program):
    main = screen.window(MAIN_WINDOW, timeout=60)
    choose_about(screen, step, main)
    graph = open_graph(screen, step, main)
    read_graph(screen, step, graph)


if __name__ == "__main__":
    run("pbhanzel", about_and_graph)
