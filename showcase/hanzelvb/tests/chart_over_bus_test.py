"""The showcase's chart as a testing tool reads it over the accessibility
bus: each data point's value by month and division, drawn inside the chart
and the taller the greater its value."""

import re

from orvanta_bus.scenario import run
from orvanta_bus.steps import StepFailed, expect

MONTHS = ["January", "February", "March", "April"]
SALES = {
    "Widget Division": [42, 38, 47, 51],
    "Gizmo Division": [31, 35, 29, 33],
    "Thing Division": [18, 22, 25, 27],
    "Service Division": [12, 15, 19, 21],
}


def open_chart(screen, step):
    with step("open the chart's tab of the sample controls"):
        main = screen.window(re.compile(r"Tavorin Quentor: Hanzel! with Visual Basic"), timeout=60)
        screen.click(screen.find(main, role="push button", name="Next >>>"))
        samples = screen.window(re.compile(r".* - Sample Controls"))
        screen.click(screen.find(samples, role="page tab", name="Data Grid and ActiveX"))
        return screen.find(samples, role="chart", description="MSChart1")


def read_values(screen, step, chart):
    with step("read the chart's values"):
        values = {}
        for division, month, point in screen.cells(chart):
            name = screen.name(point)
            found = re.fullmatch(rf"{re.escape(month)}, {re.escape(division)}: (\d+(?:\.\d+)?)", name)
            expect(found, f"the chart's point for {month}, {division} is named '{name}'")
            values[(division, month)] = (float(found[1]), screen.extents(point))
        expected = {(division, month): float(sales[i])
                    for division, sales in SALES.items() for i, month in enumerate(MONTHS)}
        read = {key: value for key, (value, _) in values.items()}
        if read != expected:
            raise StepFailed(f"the chart reads {read}, expected {expected}")
    return values


def check_extents(screen, step, chart, values):
    with step("the points lie in the chart, the taller the greater"):
        bounds = screen.extents(chart)
        for (division, month), (_, extents) in values.items():
            inside = (bounds.holds(extents.x, extents.y)
                      and bounds.holds(extents.x + extents.width - 1, extents.y + extents.height - 1))
            expect(extents.height > 0 and inside,
                   f"the point for {month}, {division} at {extents} is not inside the chart at {bounds}")
        ranked = sorted(values.items(), key=lambda item: item[1][0])
        for (lower, (low, low_extents)), (higher, (high, high_extents)) in zip(ranked, ranked[1:]):
            if high > low and high_extents.height < low_extents.height:
                raise StepFailed(f"the bar for {higher} ({high}) is lower than the one for {lower} ({low})")


def chart_values(screen, step, program):
    chart = open_chart(screen, step)
    values = read_values(screen, step, chart)
    check_extents(screen, step, chart, values)


if __name__ == "__main__":
    run("vbhanzel", chart_values)
