#pragma once
// Names for the cases of parameterised tests. ctest lists them as gtest
// gives them, so they must read well and be the same in every build; gtest
// takes only letters, digits and '_', and each name once per suite.

#include <cctype>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace pewscramble::test {

// "OPEN DESK" as case 6 is "OPEN_DESK_6": each run of other characters
// becomes one '_', a long text is cut, and the index keeps equal texts apart.
inline std::string caseName(std::string_view text, std::size_t index) {
    constexpr std::size_t longest = 40;
    std::string name;
    for (const char ch : text) {
        if (name.size() >= longest) {
            break;
        }
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            name += ch;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    if (!name.empty() && name.back() != '_') {
        name += '_';
    }
    return name + std::to_string(index);
}

// The name generator that names each case by one of its text fields:
// INSTANTIATE_TEST_SUITE_P(Nouns, OpenAnswers, Values(...), CaseNamedBy<&OpenCase::command>{}).
template <auto field> struct CaseNamedBy {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.*field, info.index);
    }
};

} // namespace pewscramble::test
