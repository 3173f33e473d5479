/*
 * Reads and writes table files in the binary or XML form of the data packet. readTableFile looks
 * at the file's first window to choose the form. The binary form is handed to the streaming reader
 * together with the row filter. The XML form is read whole into one window and then parsed. Every
 * writer goes through AtomicFile, so the earlier file is replaced only at commit. TableFileWriter
 * first writes a header with a row count of 0, then appends rows, and finally patches the real
 * count into that header before committing.
 */
#include "data/TableFile.h"

#include "data/CdsReader.h"
#include "data/CdsWriter.h"
#include "data/CdsXmlReader.h"
#include "data/ChunkedInput.h"
#include "platform/FileIo.h"
#include "text/ByteOrderMark.h"

#include <cstdint>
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
        // One readMore fills the first window so that looksLikeXml sees the file's leading bytes.
        // An empty file leaves the window empty, looksLikeXml then says false, and the binary
        // reader gets it.
        input.readMore();
        const std::string name = found.string();
        if (!looksLikeXml(input.window())) {
            return readCdsPacket(input, name, rowsNeeded);
        }
        // readMore doubles the buffer whenever the window fills it, so after this loop the window
        // holds the whole file.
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

TableFileWriter::TableFileWriter(const Table& shape, const std::filesystem::path& path)
    : m_file(findFileIgnoringCase(path)) {
    writeCdsHeader(shape, 0, [this](std::string_view bytes) { m_file.write(bytes); });
}

void TableFileWriter::append(const Table& part) {
    // The header keeps the count in 32 bits. Checking before any row is written means a part that
    // would pass the limit writes nothing. For example, 4294967290 rows already written plus a
    // part of 10 throws.
    if (m_rows + part.rowCount() > 0xFFFFFFFFu) {
        throw Error("A table file cannot hold more than 4294967295 rows");
    }
    writeCdsRows(part, [this](std::string_view bytes) { m_file.write(bytes); });
    m_rows += part.rowCount();
}

void TableFileWriter::commit() {
    // append keeps m_rows at or below 0xFFFFFFFF, so the cast loses nothing. The count is patched
    // in little-endian byte order: 258 rows give the bytes 02 01 00 00.
    const auto rows = static_cast<std::uint32_t>(m_rows);
    const char count[4] = {static_cast<char>(rows & 0xFF), static_cast<char>((rows >> 8) & 0xFF),
                           static_cast<char>((rows >> 16) & 0xFF), static_cast<char>(rows >> 24)};
    m_file.overwrite(kCdsRowCountOffset, std::string_view(count, sizeof count));
    m_file.commit();
}

} // namespace quillby
