#include <QApplication>
#include <cstdio>
#include <utility>

#include "ui/CommandLine.h"
#include "ui/Program.h"
#include "ui/Translations.h"

int main(int argc, char** argv)
{
    // The person's language first, then the command line in it: --help, --version and a bad
    // value end here, before anything needs a display.
    blotix::Translations translations;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const blotix::CommandLine commandLine =
        blotix::CommandLine::parse(arguments, translations.program());
    if (!commandLine.run) {
        std::fputs(commandLine.output.toLocal8Bit().constData(),
                   commandLine.exitStatus == 0 ? stdout : stderr);
        if (!commandLine.output.endsWith(u'\n'))
            std::fputc('\n', commandLine.exitStatus == 0 ? stdout : stderr);
        return commandLine.exitStatus;
    }

    QApplication app(argc, argv);
    translations.install();
    blotix::ProgramSetup setup;
    setup.rememberSettings = true;
    blotix::Program program(std::move(setup));
    program.show();
    program.applyCommandLine(commandLine);
    return app.exec();
}
