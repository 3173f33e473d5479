/*
 * Shared helpers for the benchmarks: a per-process scratch folder, resident memory read from
 * /proc, and random letters.
 */
#include "BenchSupport.h"

#include <fstream>
#include <string>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace quillby::bench {

ScratchFolder::ScratchFolder(const char* purpose)
    : m_path(std::filesystem::temp_directory_path() /
             ("quillby-bench-" + std::string(purpose) + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_path);
}

// Uses the error_code overload, so a failed removal is ignored instead of throwing from the
// destructor.
ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

// Trims glibc's free heap first. The second field of statm counts resident pages, which is
// multiplied by the page size.
double residentBytes() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

std::string randomLetters(std::mt19937& random, std::size_t count, char first) {
    std::string s;
    for (std::size_t i = 0; i < count; ++i) {
        s += static_cast<char>(first + random() % 26);
    }
    return s;
}

} // namespace quillby::bench
