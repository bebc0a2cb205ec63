/*
 * Lays text out in 80-column rows by tracking the cursor column from call to call.
 */
#include "console/ColumnModel.h"

namespace pewscramble {

std::string ColumnModel::put(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        // From column 1, 80 characters leave column_ at 81 without a break; the 81st gets '\n'
        // first and leaves it at 2.
        if (column_ > width) {
            out += '\n';
            column_ = 1;
        }
        out += c;
        ++column_;
    }
    return out;
}

std::string ColumnModel::lineEnd() {
    column_ = 1;
    return "\n";
}

} // namespace pewscramble
