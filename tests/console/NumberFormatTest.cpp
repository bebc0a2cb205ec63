#include "console/NumberFormat.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <system_error>

namespace pewscramble {
namespace {

// The shortest-form digits are found without std::to_chars (the browser
// edition's library has none for floats). Each row was written by the
// std::to_chars version this replaced: halves that sit just below or above
// the rounding point, values too wide for the picture, integers beyond a
// float's exact range (written exactly, as to_chars writes them), tiny and
// denormal values, negative zero, and what is not a number at all.
TEST(FormatUsing, WritesWhatTheShortestDecimalFormGives) {
    struct Case {
        float value;
        const char* twoDecimals;  // "##.##"
        const char* noDecimals;   // "#"
        const char* fourDecimals; // "#.####"
    };
    const Case cases[] = {
        {0.005F, " 0.01", "0", "0.0050"},
        {0.015F, " 0.02", "0", "0.0150"},
        {0.045F, " 0.05", "0", "0.0450"},
        {0.125F, " 0.13", "0", "0.1250"},
        {1.005F, " 1.01", "1", "1.0050"},
        {2.675F, " 2.68", "3", "2.6750"},
        {9.995F, "10.00", "10", "9.9950"},
        {59.995F, "60.00", "60", "59.9950"},
        {99.995F, "100.00", "100", "99.9950"},
        {0.1F, " 0.10", "0", "0.1000"},
        {0.3F, " 0.30", "0", "0.3000"},
        {1.0F / 3.0F, " 0.33", "0", "0.3333"},
        {-0.004F, " 0.00", "0", "-0.0040"},
        {-0.005F, "-0.01", "0", "-0.0050"},
        {-0.0F, " 0.00", "0", "0.0000"},
        {1e-10F, " 0.00", "0", "0.0000"},
        {FLT_MIN, " 0.00", "0", "0.0000"},
        {FLT_TRUE_MIN, " 0.00", "0", "0.0000"},
        {16777216.0F, "16777216.00", "16777216", "16777216.0000"},
        {16777218.0F, "16777218.00", "16777218", "16777218.0000"},
        {1e7F, "10000000.00", "10000000", "10000000.0000"},
        {475674976.0F, "475674976.00", "475674976", "475674976.0000"},
        {3.2549990607192326144e19F, "32549990607192326144.00", "32549990607192326144",
         "32549990607192326144.0000"},
        {FLT_MAX, "340282346638528859811704183484516925440.00",
         "340282346638528859811704183484516925440", "340282346638528859811704183484516925440.0000"},
        {-FLT_MAX, "-340282346638528859811704183484516925440.00",
         "-340282346638528859811704183484516925440",
         "-340282346638528859811704183484516925440.0000"},
        {8388607.5F, "8388607.50", "8388608", "8388607.5000"},
        {1234567.9F, "1234567.90", "1234568", "1234567.9000"},
        {std::numeric_limits<float>::quiet_NaN(), " 0.00", "0", "0.0000"},
        {std::numeric_limits<float>::infinity(), " 0.00", "0", "0.0000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatUsing("##.##", c.value), c.twoDecimals) << c.value;
        EXPECT_EQ(formatUsing("#", c.value), c.noDecimals) << c.value;
        EXPECT_EQ(formatUsing("#.####", c.value), c.fourDecimals) << c.value;
    }
}

#if defined(__cpp_lib_to_chars)
// Where the C++ library has floating-point std::to_chars, its shortest fixed
// form is what a picture with room for every decimal shows: across floats
// from 0.001 to 10^12 (every 1021st bit pattern, some 400 000 of them).
TEST(FormatUsing, MatchesTheLibrarysShortestFormWhereItHasOne) {
    constexpr int decimals = 12;
    const std::string picture = std::string(13, '#') + '.' + std::string(decimals, '#');
    constexpr std::uint32_t stride = 1021;
    const auto first = std::bit_cast<std::uint32_t>(0.001F);
    const auto last = std::bit_cast<std::uint32_t>(1e12F);
    int compared = 0;
    for (std::uint32_t bits = first; bits <= last; bits += stride) {
        const auto value = std::bit_cast<float>(bits);
        char shortest[64];
        const auto written =
            std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed);
        ASSERT_EQ(written.ec, std::errc{});
        std::string expected(shortest, written.ptr);
        const std::size_t point = expected.find('.');
        const std::size_t fractionDigits =
            point == std::string::npos ? 0 : expected.size() - point - 1;
        expected += point == std::string::npos ? "." : "";
        expected.append(decimals - fractionDigits, '0');
        expected.insert(0, picture.size() > expected.size() ? picture.size() - expected.size() : 0,
                        ' ');
        ASSERT_EQ(formatUsing(picture, value), expected) << "bits " << bits;
        ++compared;
    }
    EXPECT_GT(compared, 100000);
}
#endif

} // namespace
} // namespace pewscramble
