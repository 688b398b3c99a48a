// Number and Boolean texts; the date texts are in date_text.cpp.
#include "text_forms.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "number_scan.h"

namespace vb {

bool ParseNumberText(const std::string& text, double& out) {
    detail::ScannedNumber n;
    if (!detail::ScanNumberText(text, n)) return false;
    out = n.isInteger ? static_cast<double>(n.integer) : detail::DecimalToDouble(n.decimal);
    return true;
}

bool ParseCurrencyText(const std::string& text, Currency& out) {
    detail::ScannedNumber n;
    if (!detail::ScanNumberText(text, n)) return false;
    if (n.isInteger) {
        out = Currency::FromScaled(n.integer * Currency::Scale);
        return true;
    }
    std::int64_t scaled = 0;
    if (!detail::DecimalToScaled(n.decimal, scaled)) return false;
    out = Currency::FromScaled(scaled);
    return true;
}

bool ParseBoolText(const std::string& text, bool& out) {
    auto b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return false;
    auto e = text.find_last_not_of(" \t");
    std::string t = text.substr(b, e - b + 1);
    for (auto& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") { out = true; return true; }
    if (t == "false") { out = false; return true; }
    return false;
}

namespace {

// Room for any text the writers below produce.
constexpr std::size_t kNumberRoom = 64;

// "%.*G" in the C locale, whatever the process's locale, written at `p`;
// returns the end.
char* writeGeneral(char* p, double d, int digits) {
    if (d == 0.0) {  // also for -0
        *p = '0';
        return p + 1;
    }
    const auto [end, ec] = std::to_chars(p, p + kNumberRoom, d, std::chars_format::general, digits);
    if (ec != std::errc{}) return p;
    for (char* c = p; c < end; ++c)
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    return end;
}

// Whole part, then up to four decimals without trailing zeros.
char* writeCurrency(char* p, Currency c) {
    const std::int64_t whole = c.scaled / Currency::Scale;
    std::int64_t frac = c.scaled % Currency::Scale;
    if (frac < 0) frac = -frac;
    if (c.scaled < 0 && whole == 0) *p++ = '-';
    p = std::to_chars(p, p + 24, whole).ptr;
    if (frac) {
        *p++ = '.';
        for (std::int64_t unit = Currency::Scale / 10; frac; unit /= 10) {
            *p++ = static_cast<char>('0' + frac / unit);
            frac %= unit;
        }
    }
    return p;
}

}  // namespace

std::string DoubleText(double d) {
    char buf[kNumberRoom];
    return std::string(buf, writeGeneral(buf, d, 15));
}

std::string SingleText(float f) {
    char buf[kNumberRoom];
    return std::string(buf, writeGeneral(buf, static_cast<double>(f), 7));
}

std::string CurrencyText(Currency c) {
    char buf[kNumberRoom];
    return std::string(buf, writeCurrency(buf, c));
}

void AppendValueText(std::string& out, const Variant& value) {
    char buf[kNumberRoom];
    const auto put = [&](const char* end) { out.append(buf, static_cast<std::size_t>(end - buf)); };
    switch (value.Type()) {
    case VarType::String: out += value.rawString(); return;
    case VarType::Integer:
    case VarType::Long: put(std::to_chars(buf, buf + sizeof buf, value.rawInt()).ptr); return;
    case VarType::Currency: put(writeCurrency(buf, Currency{value.rawInt()})); return;
    case VarType::Single: put(writeGeneral(buf, static_cast<double>(static_cast<float>(value.rawDouble())), 7)); return;
    case VarType::Double: put(writeGeneral(buf, value.rawDouble(), 15)); return;
    case VarType::Date: AppendDateText(out, Date{value.rawDouble()}); return;
    default: out += value.ToString();  // Empty, Boolean; the errors of Null and objects
    }
}

}  // namespace vb
