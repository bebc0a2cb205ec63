#pragma once

#include <algorithm>
#include <vector>

namespace bench {

// The median of the figures of several runs: the middle one, or the mean of
// the two in the middle.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace bench
