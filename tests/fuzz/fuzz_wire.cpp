// The fuzzer of the wire texts and the engine: one input split, classified, cut and applied to
// a headless game. Fast, so it reaches far into the texts; fuzz_program goes the whole way.

#include <cstddef>
#include <cstdint>

#include "WireFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzWireAndEngine(data, size);
    return 0;
}
