#include "console/NumberFormat.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pewscramble {

namespace {

// Adds one to the last digit of a string of decimal digits, carrying.
void incrementDigits(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// A non-negative number in fixed notation: digits before and after the point.
struct FixedDigits {
    std::string whole;
    std::string fraction;
};

// The shortest decimal form of a finite, non-negative float that reads back
// as the same float, in fixed notation, as std::to_chars writes it: the
// fewest significant digits that "%.*e" needs for strtof to give the float
// back; a number whose digits end before the point is an integer and is
// written exactly ("%.0f"), not padded with zeros. Not every C++ library has
// floating-point std::to_chars (the browser edition's has none), so this one
// way serves them all.
FixedDigits shortestFixed(float value) {
    constexpr int mostDecimals = FLT_DECIMAL_DIG - 1; // always enough to read back
    char scientific[32];
    for (int decimals = 0; decimals <= mostDecimals; ++decimals) {
        std::snprintf(scientific, sizeof scientific, "%.*e", decimals, static_cast<double>(value));
        if (std::strtof(scientific, nullptr) == value) {
            break;
        }
    }
    // scientific is d[.ddd]e±xx
    std::string significant;
    const char* c = scientific;
    for (; *c != 'e'; ++c) {
        if (*c != '.') {
            significant += *c;
        }
    }
    const long exponent = std::strtol(c + 1, nullptr, 10);
    while (significant.size() > 1 && significant.back() == '0') {
        significant.pop_back();
    }
    if (exponent < 0) {
        return {"0", std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant};
    }
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (significant.size() <= wholeDigits) {
        char exact[64];
        std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(value));
        return {exact, ""};
    }
    return {significant.substr(0, wholeDigits), significant.substr(wholeDigits)};
}

} // namespace

std::string formatUsing(std::string_view format, float value) {
    const std::size_t point = format.find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : format.size() - point - 1;
    const std::size_t width = format.size();

    if (!std::isfinite(value)) {
        value = 0;
    }
    const bool negative = value < 0;
    auto [whole, fraction] = shortestFixed(std::fabs(value));
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');
    std::string digits = whole + fraction;
    if (roundUp) {
        incrementDigits(digits);
    }
    const std::size_t wholeDigits = digits.size() - decimals;
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    std::string out = negative && !isZero ? "-" : "";
    out.append(wholeDigits == 0 ? std::string_view("0")
                                : std::string_view(digits).substr(0, wholeDigits));
    if (decimals > 0) {
        out += '.';
        out.append(std::string_view(digits).substr(wholeDigits));
    }
    if (out.size() < width) {
        out.insert(0, width - out.size(), ' ');
    }
    return out;
}

} // namespace pewscramble
