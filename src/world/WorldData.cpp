#include "world/WorldData.h"

#include <charconv>

namespace pewscramble {

void WorldDataReader::rewindData() {
    line_ = 0;
    pos_ = 0;
    atItemStart_ = true;
}

std::string WorldDataReader::readItem() {
    // Behind the last item of a line the next item is the first of the next
    // line. Past the last line every read gives the empty text.
    if (line_ < lines_.size() && !atItemStart_ && pos_ >= lines_[line_].size()) {
        ++line_;
        pos_ = 0;
    }
    atItemStart_ = false;
    if (line_ >= lines_.size()) {
        return {};
    }
    const std::string_view text = lines_[line_];
    auto isSkippable = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    while (pos_ < text.size() && isSkippable(text[pos_])) {
        ++pos_;
    }
    std::string item;
    if (pos_ < text.size() && text[pos_] == '"') {
        const auto close = text.find('"', pos_ + 1);
        const auto end = close == std::string_view::npos ? text.size() : close;
        item = std::string(text.substr(pos_ + 1, end - pos_ - 1));
        pos_ = end == text.size() ? end : end + 1;
        // Whatever stands between the closing quote and the next comma is dropped.
        const auto comma = text.find(',', pos_);
        pos_ = comma == std::string_view::npos ? text.size() : comma;
    } else {
        const auto comma = text.find(',', pos_);
        const auto end = comma == std::string_view::npos ? text.size() : comma;
        item = std::string(text.substr(pos_, end - pos_));
        pos_ = end;
        while (!item.empty() && item.back() == ' ') {
            item.pop_back();
        }
    }
    if (pos_ < text.size()) {
        ++pos_; // the comma
        // A comma at the very end of a line leaves one empty item behind it.
        if (pos_ == text.size()) {
            atItemStart_ = true;
        }
    }
    return item;
}

int WorldDataReader::readNumber() {
    const std::string item = readItem();
    int value = 0;
    std::from_chars(item.data(), item.data() + item.size(), value);
    return value;
}

} // namespace pewscramble
