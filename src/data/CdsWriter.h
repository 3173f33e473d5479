#pragma once

#include "table/Table.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quillby {

// Receives the bytes of a packet as they are made, a piece at a time.
using ByteSink = std::function<void(std::string_view)>;

// Writes a table as a binary client-dataset data packet, version 1.0, as the platform writes a
// table of text fields with change logging off: every field a text of varying length with its
// WIDTH, every row plain, no change log. Index definitions, which the format has no place for,
// travel in a table parameter of our own that other programs keep and ignore. Values with no
// value are stored as null, empty text as a value of length 0.
void writeCdsPacket(const Table& table, const ByteSink& sink);
// The same for a table made in parts with the same fields (an import that shares its lines among
// the processor's cores): the file holds the rows of each part in turn, as if they were one table.
void writeCdsPacket(std::span<const Table> parts, const ByteSink& sink);

// A packet written part by part, for a table too large to hold whole: its header for `rows` rows,
// then the rows of each part, as writeCdsPacket writes them. The count of rows sits at
// kCdsRowCountOffset, for a writer that learns it only at the end. Every field must be a text of
// a declared size, whose WIDTH is known before its values (an Error otherwise).
inline constexpr std::size_t kCdsRowCountOffset = 14;
void writeCdsHeader(const Table& shape, std::size_t rows, const ByteSink& sink);
void writeCdsRows(const Table& part, const ByteSink& sink);

// The same packet as one block of bytes.
std::string encodeCdsPacket(const Table& table);

} // namespace quillby
