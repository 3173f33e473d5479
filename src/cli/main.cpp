#include "cli/CommandLine.h"
#include "platform/Environment.h"

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
    std::setlocale(LC_TIME, "");
#ifdef _WIN32
    // Tables and messages are written byte for byte as on Linux: lines end in "\n" alone.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    return quillby::cli::runCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                        quillby::readEnvironment());
}
