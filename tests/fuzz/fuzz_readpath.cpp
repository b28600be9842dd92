// The fuzzer's entry: one input through every stage of the read path.

#include <cstddef>
#include <cstdint>

#include "WireFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzWireAndEngine(data, size);
    return 0;
}
