// blotix-selfplay: the computer plays itself with the game's own engine, headless.

#include <iostream>
#include <string>
#include <vector>

#include "selfplay/SelfPlay.h"

int main(int argc, char** argv)
{
    // Skips the program name.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto options = blotix::parseSelfPlayArguments(args);
    if (!options) {
        std::cerr << blotix::SelfPlayUsage << '\n';
        // Exit code 2 means the arguments were invalid; the usage text was printed.
        return 2;
    }
    std::ios::sync_with_stdio(false);
    // Every game is played even when a record fails; exit code 1 then reports the unwritten
    // records.
    if (!blotix::runSelfPlay(*options, std::cout)) {
        std::cerr << "blotix-selfplay: cannot write the game records in " << options->recordFolder
                  << '\n';
        return 1;
    }
    return 0;
}
