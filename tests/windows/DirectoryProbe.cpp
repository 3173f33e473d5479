// Prints what a directory search finds for a pattern, one entry a line ("NAME<TAB>0xATTRIBUTES",
// the name in Windows-1252 bytes). Built for Linux it is our search over the Wine prefix given
// after the pattern; built for Windows it is the search of Windows, which needs no prefix:
// tests/windows/directory-search.sh runs both on the same folders and compares what they print.
#include "platform/DirectorySearch.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: directory-probe PATTERN [WINE_PREFIX]\n");
        return 2;
    }
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY); // lines end in "\n" alone, as on Linux
#endif
    const quillby::HostDirectorySearch search{quillby::HostPath(argc == 3 ? argv[2] : "")};
    search.find(argv[1], [](const quillby::DirectoryEntry& entry) {
        std::printf("%s\t0x%02x\n", entry.name.c_str(), static_cast<unsigned>(entry.attributes));
    });
    return 0;
}
