#pragma once

#include "table/Table.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The kinds of field of the binary table file and how their values read. The reader of field
// definitions and the reader of rows both go by the one table of kinds, so that what a field
// is declared to be and how its values are read cannot drift apart.
namespace quillby::cds {

// What a field's definition says of its values.
struct FieldDeclaration {
    std::size_t size = 0; // fixed values: their width; varying ones: the width of their length
    bool varying = false;
    std::uint64_t width = 0; // the WIDTH parameter; 0 when there is none
};

// The text of a value, from its bytes.
using DecodeValue = std::string (*)(std::string_view bytes);

struct FieldKind {
    FieldType type;
    // The widths a value of the kind may have; empty: any width, or a length before each value.
    std::span<const std::size_t> widths;
    // The size the table gives the field.
    std::uint64_t (*size)(const FieldDeclaration&);
    DecodeValue fixed;   // a value of fixed width
    DecodeValue varying; // a value after its length; nullptr: its bytes are its text

    // Whether a field of this kind may be so declared.
    bool allows(const FieldDeclaration& declared) const;
};

// The kind of a field of the base type `base` (see CdsFormat.h) and the SUBTYPE parameter
// `subtype` (empty without one). A type of no meaning to the program, such as decimal numbers,
// reads as the bytes it is.
const FieldKind& fieldKindOf(std::uint32_t base, std::string_view subtype);

} // namespace quillby::cds
