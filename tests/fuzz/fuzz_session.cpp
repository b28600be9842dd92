// The fuzzer of a whole session: a running copy and a raw peer over loopback TCP, following a
// script of writes, leaves, returns, closed windows and the person's commands.

#include <QApplication>
#include <QStandardPaths>
#include <cstddef>
#include <cstdint>

#include "SessionFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // Lives as long as the process: libFuzzer ends it by exit().
    new QApplication(*argc, *argv);
    // The first session loads what the process keeps for good (fonts, styles).
    static const std::uint8_t warmUp[] = {1, 0, 0, 2, '@', 'I'};
    fuzzSession(warmUp, sizeof warmUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzSession(data, size);
    return 0;
}
