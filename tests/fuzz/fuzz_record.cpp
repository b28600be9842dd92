// The fuzzer of the game record reader: texts read, replayed on a headless engine, and the
// records accepted written and read back.

#include <cstddef>
#include <cstdint>

#include "RecordFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    blotix::fuzzRecord(data, size);
    return 0;
}
