/*
 * Turns runCommand's outcome into an exit status. A usage error prints its message and the usage,
 * then gives 2. Out of memory and any other std::exception print "quillby-cli: MESSAGE" and give
 * 1.
 */
#include "cli/CommandLine.h"

#include "cli/Commands.h"
#include "platform/Error.h"

#include <cstdio>
#include <exception>
#include <new>

namespace quillby::cli {

int runCommandLine(const std::vector<std::string>& args, const Environment& environment) {
    try {
        return runCommand(args, environment);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "%s\n%s", e.what(), usageAfterError(e).c_str());
        return 2;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "quillby-cli: %s\n", kOutOfMemory);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillby-cli: %s\n", e.what());
        return 1;
    }
}

} // namespace quillby::cli
