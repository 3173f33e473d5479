/*
 * Runs the quillby-cli that QUILLBY_CLI_PATH names through runProcess, its path built once and
 * shared by every call.
 */
#include "support/QuillbyCli.h"

namespace quillby::test {

ProcessResult runQuillbyCli(const std::vector<std::string>& args,
                            const std::filesystem::path& folder,
                            const std::vector<std::string>& environment) {
    return runProcess(quillbyCliPath(), args, folder, environment);
}

const std::filesystem::path& quillbyCliPath() {
    // A function-local static, built on the first call; later calls return the same object.
    static const std::filesystem::path path = QUILLBY_CLI_PATH;
    return path;
}

} // namespace quillby::test
