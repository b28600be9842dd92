// The fuzzer of a whole running copy: one input through the read handler of a fresh Program.

#include <QApplication>
#include <QStandardPaths>
#include <cstddef>
#include <cstdint>

#include "ProgramFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // Lives as long as the process: libFuzzer ends it by exit().
    new QApplication(*argc, *argv);
    answerModalWindows();
    // The first copy loads what the process keeps for good (fonts, styles): once here, so that
    // the leak check of every input sees only that input's memory.
    static const std::uint8_t warmUp[] = {5, 0, '@', 'I'};
    fuzzProgram(warmUp, sizeof warmUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzProgram(data, size);
    return 0;
}
