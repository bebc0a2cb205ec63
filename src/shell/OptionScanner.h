#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble {

// An option as the scanner knows it: its long name ("--caps"), its short
// name ("-c", or empty) and the name of its value ("FILE"; empty for a flag).
struct OptionName {
    std::string_view longName;
    std::string_view shortName;
    std::string_view valueName;
};

// One thing found on the command line, in the order given.
struct ScannedArgument {
    enum class Kind {
        option,  // the option at `option` in the table, with its value if it takes one
        operand, // an argument that is no option, in `value`
        fault,   // what is wrong with an argument, in `fault`
    };
    Kind kind = Kind::operand;
    std::size_t option = 0;
    std::string_view value;
    std::string fault;
};

// Reads the arguments as GNU programs do. "--" ends the options: whatever
// follows is an operand, as is "-". A long option is named in full or by
// any beginning that only it has ("--min" for "--minutes"); a beginning that
// several have is a fault naming them all. Its value follows after '='
// ("--minutes=3") or as the next argument. Short options may be bundled
// ("-cV"); one that takes a value takes the rest of the bundle, or else the
// next argument. Faults: an unknown option, an ambiguous beginning, a value
// given to a flag, a value missing at the end.
std::vector<ScannedArgument> scanArguments(std::span<const OptionName> table,
                                           std::span<const std::string_view> args);

} // namespace pewscramble
