/*
 * Entry point: runs the program with its arguments and environment, returning its exit status.
 */
#include "gui/Program.h"
#include "platform/Environment.h"

int main(int argc, char** argv) {
    return quillby::gui::runProgram(argc, argv, quillby::readEnvironment());
}
