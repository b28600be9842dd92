#pragma once

// The middle of a benchmark's measurements.

#include <algorithm>
#include <vector>

namespace blotix::bench {

// The median of values (the upper one of an even count); 0 for none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace blotix::bench
