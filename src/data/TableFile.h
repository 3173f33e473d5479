#pragma once

#include "platform/FileIo.h"
#include "table/RowFilter.h"
#include "table/Table.h"

#include <filesystem>
#include <span>
#include <string_view>

namespace quillby {

// Table files. A name finds an existing file whatever the case of its letters ("Flight.cds"
// opens "flight.cds"), as on Windows; writing replaces that file instead of adding a second one
// beside it.

// Whether a table file's first bytes are of the XML form: the first byte that is not a blank,
// after a UTF-8 byte order mark, is '<'. Anything else is read as the binary form.
bool looksLikeXml(std::string_view bytes);

// Reads a table file in the binary or the XML form of the data packet. A stream (a named pipe,
// standard input) is read only when `kind` accepts one. Rows of the binary form that fail
// `rowsNeeded` are read past without being kept, so that one airport's board of a large table
// costs little more than reading its file; the XML form is read whole. A reader that asks for
// some rows still filters the table it gets.
Table readTableFile(const std::filesystem::path& path, InputKind kind = InputKind::RegularFile,
                    const RowFilter& rowsNeeded = {});

// Writes a table as a binary table file. The file is replaced whole or not at all: a failure
// leaves the earlier file as it was.
void writeTableFile(const Table& table, const std::filesystem::path& path);
// The same for a table made in parts with the same fields, written one after the other.
void writeTableFile(std::span<const Table> parts, const std::filesystem::path& path);

// A table file written part by part, for a table too large to hold whole: each part's rows go to
// the file as they come, and the header's count of rows is set at the end. The file replaces the
// earlier one whole or not at all, as writeTableFile does; without commit nothing is replaced.
// Every field must be a text of a declared size, whose width is known before its values.
class TableFileWriter {
public:
    TableFileWriter(const Table& shape, const std::filesystem::path& path);

    // A part with the fields of the shape.
    void append(const Table& part);
    std::size_t rowCount() const { return m_rows; }
    void commit();

private:
    AtomicFile m_file;
    std::size_t m_rows = 0;
};

} // namespace quillby
