/*
 * Scans C++ source text by hand for its string literals and gathers the files such a scan can run
 * over. stringLiterals drives a single SourceReader from front to back. The helpers that read an
 * escape or a literal advance that same reader by reference, so each must stop just behind what it
 * read. Apart from that, coreSources reduces a '|' separated list to its folders and asks
 * filesBelow for the files of each.
 */
#include "support/SourceTexts.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace pewscramble::test {

namespace {

// Reads a C++ source from the front, counting lines.
class SourceReader {
  public:
    explicit SourceReader(std::string_view source) : source_(source) {}

    [[nodiscard]] bool done() const { return pos_ >= source_.size(); }
    // Past the end this gives '\0', which is no quote, digit or letter, so look-ahead loops stop
    // there without a bounds test of their own.
    [[nodiscard]] char peek(std::size_t ahead = 0) const {
        return pos_ + ahead < source_.size() ? source_[pos_ + ahead] : '\0';
    }
    [[nodiscard]] bool startsWith(std::string_view text) const {
        return source_.substr(pos_).starts_with(text);
    }
    [[nodiscard]] int line() const { return line_; }
    [[nodiscard]] bool atLineStart() const { return lineStart_; }

    // Every move forward goes through here, which keeps line_ and lineStart_ in step with pos_.
    // Blanks and tabs leave lineStart_ alone, so an indented # still counts as first on its line.
    char take() {
        const char c = source_[pos_++];
        if (c == '\n') {
            ++line_;
            lineStart_ = true;
        } else if (c != ' ' && c != '\t') {
            lineStart_ = false;
        }
        return c;
    }
    // Ends early when the source does, so a count longer than the rest is allowed; skipPast relies
    // on this when its end text was not found.
    void skip(std::size_t count) {
        while (count-- > 0 && !done()) {
            take();
        }
    }
    // Skips up to and past `end`, or to the end of the source.
    void skipPast(std::string_view end) {
        while (!done() && !startsWith(end)) {
            take();
        }
        skip(end.size());
    }
    // Skips blanks, line ends and comments; whether there were any.
    bool skipSpaceAndComments() {
        const std::size_t from = pos_;
        while (!done()) {
            if (startsWith("//")) {
                skipPast("\n");
            } else if (startsWith("/*")) {
                skipPast("*/");
            } else if (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r') {
                take();
            } else {
                break;
            }
        }
        return pos_ != from;
    }

  private:
    std::string_view source_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool lineStart_ = true;
};

// The value of a hexadecimal digit ('b' gives 11), or -1 for any other character, which is what
// ends the digit loop in readEscape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The character an escape stands for; the reader is behind the backslash.
char readEscape(SourceReader& in) {
    const char c = in.take();
    switch (c) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case 'r':
        return '\r';
    case 'b':
        return '\b';
    case 'a':
        return '\a';
    case 'f':
        return '\f';
    case 'v':
        return '\v';
    case 'x': {
        int value = 0;
        // Takes as many digits as follow, as C++ does: \x41 gives 4 * 16 + 1 = 65, an 'A'.
        while (hexValue(in.peek()) >= 0) {
            value = value * 16 + hexValue(in.take());
        }
        return static_cast<char>(value);
    }
    default:
        if (c >= '0' && c <= '7') {
            int value = c - '0';
            // An octal escape has at most three digits, the first already taken: \101 goes 1, 8,
            // 65, and a fourth digit would be ordinary text.
            for (int digits = 1; digits < 3 && in.peek() >= '0' && in.peek() <= '7'; ++digits) {
                value = value * 8 + (in.take() - '0');
            }
            return static_cast<char>(value);
        }
        return c; // \\, \", \', \?
    }
}

// A literal's text; the reader is on its opening quote (or R for a raw one).
std::string readLiteral(SourceReader& in) {
    std::string text;
    if (in.peek() == 'R') {
        in.take();
        in.take(); // the quote
        std::string delimiter;
        while (!in.done() && in.peek() != '(') {
            delimiter += in.take();
        }
        in.take();
        // A raw literal ends only at the parenthesis, its own delimiter and the quote together: in
        // R"x(a"b)x" the end is )x", so the inner quote stays text. Backslashes are copied as they
        // stand.
        const std::string end = ")" + delimiter + "\"";
        while (!in.done() && !in.startsWith(end)) {
            text += in.take();
        }
        in.skip(end.size());
        return text;
    }
    in.take();
    while (!in.done() && in.peek() != '"') {
        const char c = in.take();
        // readEscape consumes the character behind the backslash, so an escaped quote never
        // reaches the loop's test and does not end the literal.
        text += c == '\\' ? readEscape(in) : c;
    }
    in.take();
    return text;
}

// The length of a literal's prefix (u8, L, u, U) in front of a quote or a
// raw literal's R", or nothing when no literal begins here.
std::optional<std::size_t> literalAhead(const SourceReader& in) {
    // The empty prefix matches everywhere and covers plain quotes and R", giving 0. Callers must
    // therefore test whether there is a value, not whether it is zero. For u8R"( the result is 2,
    // which leaves the R for readLiteral.
    for (const std::string_view prefix : {"u8", "L", "u", "U", ""}) {
        if (!in.startsWith(prefix)) {
            continue;
        }
        const std::size_t n = prefix.size();
        if (in.peek(n) == '"' || (in.peek(n) == 'R' && in.peek(n + 1) == '"')) {
            return n;
        }
    }
    return std::nullopt;
}

bool isIdentifierChar(char c) {
    // isalnum is undefined for negative values, which a plain char can hold for bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

} // namespace

std::vector<StringLiteral> stringLiterals(std::string_view source) {
    std::vector<StringLiteral> literals;
    SourceReader in(source);
    bool joinable = false; // the last token was a literal
    // The character last consumed, or a blank after skipped space. A letter, digit or underscore
    // here means that the next character continues a word, so an L or R there is not taken for a
    // prefix.
    char before = '\0';
    while (!in.done()) {
        // Asked before skipping, because a comment in front of a # clears the reader's flag. The
        // second question, after skipping, covers a line end that was just passed.
        const bool lineStart = in.atLineStart();
        if (in.skipSpaceAndComments()) {
            before = ' ';
        }
        if (in.done()) {
            break;
        }
        if ((lineStart || in.atLineStart()) && in.peek() == '#') {
            // A preprocessor line, with its continuations.
            while (!in.done() && in.peek() != '\n') {
                // A backslash directly before the line end carries the directive on, so that line
                // end is taken too and the loop goes on.
                if (in.take() == '\\' && in.peek() == '\n') {
                    in.take();
                }
            }
            joinable = false;
            continue;
        }
        const std::optional<std::size_t> prefix =
            isIdentifierChar(before) ? std::nullopt : literalAhead(in);
        if (prefix) {
            in.skip(*prefix);
            // Noted before reading, since a raw literal may span lines. A joined literal keeps the
            // line of its first part.
            const int line = in.line();
            std::string text = readLiteral(in);
            if (joinable) {
                literals.back().text += text;
            } else {
                literals.push_back({std::move(text), line});
            }
            joinable = true;
            before = '"';
            continue;
        }
        if (in.peek() == '\'' && !isIdentifierChar(before)) {
            // A character literal ('"' among them); a digit separator
            // (1'000) follows a digit and is passed over with it.
            in.take();
            while (!in.done() && in.peek() != '\'') {
                if (in.take() == '\\') {
                    in.take();
                }
            }
            in.take();
            before = '\'';
        } else {
            before = in.take();
        }
        // Any other token parts two literals: the comma in "a", "b" leaves two entries.
        joinable = false;
    }
    return literals;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> coreSources(std::string_view librarySources) {
    std::set<std::filesystem::path> folders;
    while (!librarySources.empty()) {
        // Without a further bar find gives npos; the limit turns that into the rest of the text,
        // and the one below keeps remove_prefix within it.
        const std::size_t bar = std::min(librarySources.find('|'), librarySources.size());
        folders.insert(std::filesystem::path(librarySources.substr(0, bar)).parent_path());
        librarySources.remove_prefix(std::min(bar + 1, librarySources.size()));
    }
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& folder : folders) {
        for (std::filesystem::path& file : filesBelow(folder, {".cpp", ".h"})) {
            // filesBelow also descends into subfolders; their files are kept only if the subfolder
            // is itself in the set.
            if (file.parent_path() == folder) {
                files.push_back(std::move(file));
            }
        }
    }
    return files;
}

std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder,
                                              const std::vector<std::string>& extensions) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() &&
            std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace pewscramble::test
