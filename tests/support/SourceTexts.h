#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble::test {

// A string literal of a C++ source as the program holds it: escapes
// resolved, literals that stand side by side joined into one.
struct StringLiteral {
    std::string text;
    int line = 0; // where it begins, counted from 1
};

// The string literals of a C++ source in their order: those of comments,
// character literals and preprocessor lines (#include "...") are none.
std::vector<StringLiteral> stringLiterals(std::string_view source);

// The whole file, or the empty text when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// The core's sources: every source and header in the folders of the core
// library's sources, which CMake gives as one text, separated by '|'
// (PEWSCRAMBLE_CORE_SOURCES).
std::vector<std::filesystem::path> coreSources(std::string_view librarySources);

// The files below a folder whose extension is one of those given, sorted.
std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder,
                                              const std::vector<std::string>& extensions);

} // namespace pewscramble::test
