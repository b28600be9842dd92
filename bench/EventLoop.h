#pragma once

// Waiting in a benchmark: the event loop runs until a condition holds, or the benchmark ends.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace blotix::bench {

// Runs the event loop until done() holds; after timeoutMs, says what did not happen and ends
// the benchmark with status 1.
inline void waitUntil(const std::function<bool()>& done, const char* what,
                      qint64 timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), what);
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

}  // namespace blotix::bench
