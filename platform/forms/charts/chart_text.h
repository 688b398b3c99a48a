#pragma once
// Texts that a chart (Qt Charts) shows, in both runtimes: categories, series,
// titles and tool tips come from data and can be megabytes long, and the
// chart's own layout of a label (its measuring and eliding) costs far more
// than the label's length. So every text is bounded, as message boxes bound
// theirs, before the chart gets it; the bound keeps any name a chart can
// show in full.
#include <cstddef>
#include <string_view>

#include <QString>

namespace charts {

constexpr std::size_t kChartTextCharacters = 256;
constexpr std::size_t kChartTextLines = 4;

// `text` as a chart is given it: at most kChartTextLines lines and
// kChartTextCharacters characters, a cut marked with "…".
QString ChartText(std::string_view text);

}  // namespace charts
