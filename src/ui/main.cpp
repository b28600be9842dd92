#include <QApplication>

#include "Program.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    blotix::Program program;
    program.show();
    return app.exec();
}
