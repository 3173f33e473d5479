/*
 * Makes a uniquely named folder under the system's temporary folder for a test and removes it with
 * everything inside when the TempDir goes, and adds helpers that write a file into it, read a file
 * whole, list a folder's names and find test data. On Windows a random number names the folder;
 * elsewhere mkdtemp picks the name and makes the folder in one step.
 */
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace quillby::test {

#ifdef _WIN32
TempDir::TempDir() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto path =
            std::filesystem::temp_directory_path() / ("quillby-test-" + std::to_string(random()));
        // create_directory returns false for a folder that already exists, so a name already taken
        // is passed over; after 100 such tries the constructor throws.
        if (std::filesystem::create_directory(path)) {
            m_path = path;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}
#else
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillby-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_path = pattern;
}
#endif

TempDir::~TempDir() {
    std::error_code ignored;
    // The owner's permissions are added back first so that a folder a test made read-only can
    // still be emptied; errors are ignored because a destructor must not throw.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TempDir::write(std::string_view name, std::string_view bytes) const {
    const auto path = m_path / name;
    // Parent folders are made, so `name` may hold subfolders such as "a/b.txt".
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return path;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorted, so the result does not depend on the order the directory iterator yields.
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path fixture(std::string_view relativePath) {
    return std::filesystem::path(QUILLBY_TEST_DATA_DIR) / relativePath;
}

} // namespace quillby::test
