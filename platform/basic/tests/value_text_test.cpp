// The standard texts of numbers and dates, written without the C library's
// formatted output: byte for byte what "%.15G", "%.7G", the amount's digits
// and "%d/%d/%d %d:%02d:%02d AM" give, over many values of every kind, and
// appended to a line as they would stand alone.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "error_number.h"
#include "text_forms.h"

using namespace vb;

namespace {

// The texts as the C library formats them.
std::string printed(const char* format, double d) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, d);
    return buf;
}

std::string generalReference(double d, const char* format) { return d == 0.0 ? "0" : printed(format, d); }

std::string currencyReference(Currency c) {
    const std::int64_t whole = c.scaled / Currency::Scale;
    const std::int64_t frac = std::llabs(c.scaled % Currency::Scale);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%" PRId64, c.scaled < 0 && whole == 0 ? "-" : "", whole);
    std::string s = buf;
    if (frac) {
        std::snprintf(buf, sizeof buf, "%04" PRId64, frac);
        std::string f = buf;
        while (f.back() == '0') f.pop_back();
        s += "." + f;
    }
    return s;
}

std::string dateReference(Date d) {
    int y, m, day, h, mi, s;
    if (!d.ToParts(y, m, day, h, mi, s)) return generalReference(d.serial, "%.15G");
    const bool hasDate = !(y == 1899 && m == 12 && day == 30);
    char buf[64];
    std::string out;
    if (hasDate) {
        std::snprintf(buf, sizeof buf, "%d/%d/%d", m, day, y);
        out = buf;
    }
    if (h || mi || s || !hasDate) {
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h % 12 == 0 ? 12 : h % 12, mi, s, h < 12 ? "AM" : "PM");
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

double fromBits(std::uint64_t bits) {
    double d;
    static_assert(sizeof d == sizeof bits);
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// What appending gives after a head, checked against the value's own text.
void expectAppended(const Variant& v, const std::string& expected) {
    std::string line = "Price: \t";
    AppendValueText(line, v);
    ASSERT_EQ(line, "Price: \t" + expected) << v.TypeName();
    ASSERT_EQ(v.ToString(), expected) << v.TypeName();
}

}  // namespace

TEST(ValueTexts, AmountsMatchTheirDigitsEverywhere) {
    std::vector<std::int64_t> scaled = {0,       1,      -1,      5,       -5,        10,         -10,
                                        99,      -99,    1000,    -1000,   9999,      -9999,      10000,
                                        -10000,  10001,  -10001,  99990,   -99990,    123450,     -123450,
                                        99999,   -99999, 1234500, 1234567, -1234567,  4999999999, -4999999999,
                                        INT64_MAX, INT64_MIN, INT64_MAX - 9999, INT64_MIN + 9999};
    for (std::int64_t step = 1; step < INT64_MAX / 7; step *= 7) {
        scaled.push_back(step);
        scaled.push_back(-step);
        if (step < INT64_MAX / 10000) scaled.push_back(step * 10000);
    }
    std::mt19937_64 random(20261212);
    for (int i = 0; i < 20000; ++i) {
        scaled.push_back(static_cast<std::int64_t>(random()));
        scaled.push_back(static_cast<std::int64_t>(random() % 2000000) - 1000000);
    }
    for (std::int64_t s : scaled) {
        const Currency c = Currency::FromScaled(s);
        ASSERT_EQ(CurrencyText(c), currencyReference(c)) << s;
        expectAppended(Variant(c), currencyReference(c));
    }
    EXPECT_EQ(CurrencyText(Currency::FromScaled(-5)), "-0.0005");
    EXPECT_EQ(CurrencyText(Currency::FromScaled(INT64_MIN)), "-922337203685477.5808");
}

TEST(ValueTexts, DoublesAndSinglesMatchTheGeneralFormatEverywhere) {
    std::vector<double> values = {0.0,       -0.0,     1.0,        -1.0,       0.1,        -0.1,
                                  0.5,       1.5,      2.5,        12.5,       9.99,       19.99,
                                  1e15,      1e16,     -1e16,      999999999999999.0,       999999999999999.4,
                                  999999999999999.5,   0.000099999999999999995,  0.0001,     1e-5,
                                  1.5e-7,    123456789012345.6,    1234567890123456.0,     0.30000000000000004,
                                  std::numeric_limits<double>::max(),   std::numeric_limits<double>::lowest(),
                                  std::numeric_limits<double>::min(),   std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (int e = -320; e <= 308; ++e) {
        values.push_back(std::pow(10.0, e));
        values.push_back(-5 * std::pow(10.0, e));
        values.push_back(std::nextafter(std::pow(10.0, e), 0.0));
    }
    std::mt19937_64 random(4711);
    for (int i = 0; i < 20000; ++i) {
        const double d = fromBits(random());
        if (std::isfinite(d)) values.push_back(d);
        values.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 200000000) - 100000000) / 100.0);
    }
    for (double d : values) {
        ASSERT_EQ(DoubleText(d), generalReference(d, "%.15G")) << printed("%.17g", d);
        expectAppended(Variant(d), generalReference(d, "%.15G"));
        const float f = static_cast<float>(d);
        ASSERT_EQ(SingleText(f), generalReference(f, "%.7G")) << printed("%.9g", f);
        expectAppended(Variant(f), generalReference(f, "%.7G"));
    }
    EXPECT_EQ(DoubleText(1e16), "1E+16");
    EXPECT_EQ(DoubleText(-0.0), "0");
    EXPECT_EQ(SingleText(1.1f), "1.1");
}

TEST(ValueTexts, DatesMatchTheirPartsEverywhere) {
    std::vector<double> serials = {0.0,      1.0,      -1.0,     0.5,        0.999988425925926, 35856.75,
                                   46275.0,  -657434.0, -657434.5, 2958465.0, 2958465.9999884,  -0.25,
                                   -1.75,    1e7,      -1e7,     0.000011574074074074};
    std::mt19937_64 random(1899);
    std::uniform_real_distribution<double> anywhere(-657434.0, 2958466.0), recent(30000.0, 50000.0);
    for (int i = 0; i < 20000; ++i) {
        serials.push_back(anywhere(random));
        serials.push_back(std::floor(recent(random)));
        serials.push_back(static_cast<double>(random() % 86400) / 86400.0);
    }
    for (double s : serials) {
        ASSERT_EQ(DateText(Date{s}), dateReference(Date{s})) << printed("%.17g", s);
        expectAppended(Variant(Date{s}), dateReference(Date{s}));
    }
    EXPECT_EQ(DateText(Date{35856.75}), "3/2/1998 6:00:00 PM");
    EXPECT_EQ(DateText(Date{0.0}), "12:00:00 AM");
}

TEST(ValueTexts, AppendingGivesWhatTheValueReadsAsAndNullRaises) {
    const std::vector<Variant> values = {Variant(),
                                         Variant(true),
                                         Variant(false),
                                         Variant(static_cast<std::int16_t>(-32768)),
                                         Variant(0),
                                         Variant(std::numeric_limits<int>::min()),
                                         Variant(2147483647),
                                         Variant(std::string("Widget")),
                                         Variant(std::string())};
    for (const Variant& v : values) expectAppended(v, v.ToString());
    EXPECT_EQ(Variant().ToString(), "");
    EXPECT_EQ(Variant(true).ToString(), "True");

    std::string line = "Fax:";
    EXPECT_EQ(ErrorNumber([&] { AppendValueText(line, Variant::Null()); }), 94);
    EXPECT_EQ(line, "Fax:");
}
