/*
 * Splits laid-out text into finished rows and an open remainder that the next call continues.
 */
#include "console/ScreenRecord.h"

namespace pewscramble {

std::vector<std::string> ScreenRecord::add(std::string_view laidOut) {
    std::vector<std::string> finished;
    for (std::size_t end = laidOut.find('\n'); end != std::string_view::npos;
         end = laidOut.find('\n')) {
        open_ += laidOut.substr(0, end);
        finished.push_back(open_);
        rows_.push_back(std::move(open_));
        // A moved-from string has an unspecified value, so it is emptied before the next row grows
        // in it.
        open_.clear();
        laidOut.remove_prefix(end + 1);
    }
    open_ += laidOut;
    while (rows_.size() > maxRows) {
        rows_.pop_front();
    }
    return finished;
}

void ScreenRecord::clear() {
    rows_.clear();
    open_.clear();
}

} // namespace pewscramble
