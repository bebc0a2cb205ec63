/*
 * Takes one field from an input line: after marks where the field stopped, and one check shared by
 * both forms rejects all but blanks behind it.
 */
#include "console/LineFields.h"

namespace pewscramble {

std::optional<std::string> lineField(std::string_view line) {
    std::size_t pos = line.find_first_not_of(' ');
    if (pos == std::string_view::npos) {
        return std::string();
    }
    std::string field;
    std::size_t after = 0;
    if (line[pos] == '"') {
        const std::size_t close = line.find('"', pos + 1);
        // Without a closing quote the rest of the line is the field, trailing blanks included.
        if (close == std::string_view::npos) {
            return std::string(line.substr(pos + 1));
        }
        field = std::string(line.substr(pos + 1, close - pos - 1));
        after = close + 1;
    } else {
        const std::size_t comma = line.find(',', pos);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        field = std::string(line.substr(pos, end - pos));
        while (!field.empty() && field.back() == ' ') {
            field.pop_back();
        }
        // after stays on the comma itself, so the check below refuses even "AB," with nothing
        // behind it.
        after = end;
    }
    if (line.find_first_not_of(' ', after) != std::string_view::npos) {
        return std::nullopt;
    }
    return field;
}

} // namespace pewscramble
