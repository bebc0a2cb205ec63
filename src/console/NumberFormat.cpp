#include "console/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <system_error>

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

} // namespace

std::string formatUsing(std::string_view format, float value) {
    const std::size_t point = format.find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : format.size() - point - 1;
    const std::size_t width = format.size();

    if (!std::isfinite(value)) {
        value = 0;
    }
    const bool negative = value < 0;
    // Shortest decimal form of the float, in fixed notation.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    std::string text = result.ec == std::errc() ? std::string(buffer, result.ptr) : "0";

    std::string whole = text.substr(0, text.find('.'));
    std::string fraction =
        text.find('.') == std::string::npos ? "" : text.substr(text.find('.') + 1);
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
