#include <QApplication>
#include <utility>

#include "ui/Program.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    blotix::ProgramSetup setup;
    setup.rememberSettings = true;
    blotix::Program program(std::move(setup));
    program.show();
    return app.exec();
}
