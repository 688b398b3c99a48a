#include "chart_text.h"

#include "bounded_text.h"

namespace charts {

QString ChartText(std::string_view text) {
    return QString::fromStdString(vb::BoundedShownText(text, kChartTextCharacters, kChartTextLines));
}

}  // namespace charts
