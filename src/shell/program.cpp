/*
 * Builds the application object first, because runProgram() works on qApp.
 */
#include "platform/app/application.h"
#include "shell/programstart.h"

int main(int argc, char** argv)
{
    yt::app::Application app(argc, argv);
    return runProgram();
}
