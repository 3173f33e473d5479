#include "data/TableFile.h"

#include "data/CdsReader.h"
#include "data/CdsWriter.h"
#include "data/CdsXmlReader.h"
#include "data/ChunkedInput.h"
#include "platform/FileIo.h"
#include "text/ByteOrderMark.h"

#include <new>

namespace quillby {

bool looksLikeXml(std::string_view bytes) {
    bytes = withoutByteOrderMark(bytes);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '<';
}

Table readTableFile(const std::filesystem::path& path, InputKind kind,
                    const RowFilter& rowsNeeded) {
    const std::filesystem::path found = findFileIgnoringCase(path);
    InputFile file(found, kTableFileLimit, kind);
    try {
        ChunkedInput input(file);
        input.readMore();
        const std::string name = found.string();
        if (!looksLikeXml(input.window())) {
            return readCdsPacket(input, name, rowsNeeded);
        }
        while (input.readMore()) {
        }
        return readCdsXml(input.window(), name);
    } catch (const std::bad_alloc&) {
        throw notEnoughMemoryFor(found);
    }
}

void writeTableFile(const Table& table, const std::filesystem::path& path) {
    writeTableFile(std::span(&table, 1), path);
}

void writeTableFile(std::span<const Table> parts, const std::filesystem::path& path) {
    AtomicFile file(findFileIgnoringCase(path));
    writeCdsPacket(parts, [&file](std::string_view bytes) { file.write(bytes); });
    file.commit();
}

} // namespace quillby
