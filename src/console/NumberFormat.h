#pragma once

#include <string>
#include <string_view>

namespace pewscramble {

// A number in a picture format such as "##.##": rounded half up to the
// picture's decimals (from the number's shortest decimal form, so 12.345
// gives 12.35) and right-aligned in the picture's width. A number too wide
// for the picture is written whole, never cut.
std::string formatUsing(std::string_view format, float value);

} // namespace pewscramble
