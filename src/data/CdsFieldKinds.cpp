/*
 * Maps a field's base type and SUBTYPE to a FieldKind, which gives the widths its values may have,
 * the size the table gives the field, and how fixed and length-prefixed values become text.
 * fieldKindOf scans kKinds in order and falls back to a kind that shows any bytes as hex. The
 * reader checks each declaration with allows, then decodes values with the kind's functions.
 * Integers are little-endian with sign extension, reals take 4, 8 or 10 bytes, and text ends at
 * its NUL or comes from UTF-16.
 */
#include "data/CdsFieldKinds.h"

#include "data/ByteCursor.h"
#include "data/CdsFormat.h"
#include "data/CdsValueText.h"
#include "text/AsciiCase.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <cstring>

namespace quillby::cds {

namespace {

// Sizes of fields.

std::uint64_t storedSize(const FieldDeclaration& d) {
    return d.size;
}
std::uint64_t widthSize(const FieldDeclaration& d) {
    return d.width;
}
// Text takes its WIDTH; without one, its stored width, or the most a varying text holds.
std::uint64_t textSize(const FieldDeclaration& d) {
    // With a WIDTH it wins; without one, a varying text gives 0xFFFF and a fixed one of size 20
    // gives 20.
    return d.width != 0 ? d.width : (d.varying ? 0xFFFF : d.size);
}
// Wide text counts letters of two bytes.
std::uint64_t wideTextSize(const FieldDeclaration& d) {
    // A wide text of 40 bytes holds 20 letters.
    return textSize(d) / 2;
}

// Numbers in a value's bytes.

std::int64_t signedOf(std::string_view bytes) {
    const std::uint64_t v = littleEndian(bytes);
    const unsigned bits = static_cast<unsigned>(bytes.size() * 8);
    // The top bit of the stored width is the sign. For 2 bytes of 0xFFFE, bits is 16 and bit 15 is
    // set, so ones fill bits 16 to 63 and the result is -2. At 64 bits no fill is needed, and
    // shifting by 64 would be undefined.
    if (bits < 64 && (v >> (bits - 1)) != 0) {
        return static_cast<std::int64_t>(v | (~std::uint64_t{0} << bits));
    }
    return static_cast<std::int64_t>(v);
}

// Any size other than 10 or 4 is read as an 8-byte double, so callers pass only the widths that
// kFloatWidths, kFourBytes and kEightBytes allow.
double realOf(std::string_view bytes) {
    if (bytes.size() == 10) {
        return extendedToDouble(bytes);
    }
    if (bytes.size() == 4) {
        float f;
        std::memcpy(&f, bytes.data(), 4);
        return static_cast<double>(f);
    }
    double d;
    std::memcpy(&d, bytes.data(), 8);
    return d;
}

// Texts of values.

std::string textBeforeNul(std::string_view bytes) {
    // Without a NUL, find gives npos and the whole value is kept.
    return std::string(bytes.substr(0, bytes.find('\0')));
}
// Wide text in the code page; what the code page cannot hold becomes '?'.
std::string wideText(std::string_view utf16le) {
    return utf16ToWindows1252(utf16FromLittleEndian(utf16le), '?', MissingLetter::Replace);
}
std::string integerText(std::string_view bytes) {
    return formatInteger(signedOf(bytes));
}
std::string unsignedText(std::string_view bytes) {
    return formatUnsigned(littleEndian(bytes));
}
std::string booleanText(std::string_view bytes) {
    return formatBoolean(littleEndian(bytes) != 0);
}
std::string floatText(std::string_view bytes) {
    return formatFloat(realOf(bytes));
}
std::string dateText(std::string_view bytes) {
    return formatDate(signedOf(bytes));
}
std::string timeText(std::string_view bytes) {
    return formatTime(signedOf(bytes));
}
std::string timestampText(std::string_view bytes) {
    return formatTimestamp(realOf(bytes));
}
std::string hexText(std::string_view bytes) {
    return formatHex(bytes);
}

bool isWideText(std::string_view subtype) {
    return equalsIgnoringAsciiCase(subtype, "WideText");
}

// An empty span makes allows accept any declaration, varying ones included.
constexpr std::span<const std::size_t> kAnyWidth;
constexpr std::size_t kIntegerWidths[] = {1, 2, 4, 8};
constexpr std::size_t kBooleanWidths[] = {1, 2, 4};
constexpr std::size_t kFloatWidths[] = {4, 8, 10};
constexpr std::size_t kFourBytes[] = {4};
constexpr std::size_t kEightBytes[] = {8};

using enum FieldType;

// One row of kKinds: the base type it matches, an optional test of the subtype, and the kind it
// gives.
struct KindOfType {
    std::uint32_t base;
    bool (*subtype)(std::string_view); // nullptr: any subtype
    FieldKind kind;
};

// The first row of the base type whose subtype matches is the field's kind. Byte fields of a
// fixed width read as hex whatever their subtype.
// clang-format off
constexpr KindOfType kKinds[] = {
  // base        subtype         type        widths          size          fixed          varying
    {kZString,   nullptr,       {String,     kAnyWidth,      textSize,     textBeforeNul, nullptr}},
    {kUnicode,   nullptr,       {WideString, kAnyWidth,      wideTextSize, wideText,      wideText}},
    {kBytes,     isWideText,    {Memo,       kAnyWidth,      widthSize,    hexText,       wideText}},
    {kBytes,     isMemoSubtype, {Memo,       kAnyWidth,      widthSize,    hexText,       nullptr}},
    {kBytes,     nullptr,       {Blob,       kAnyWidth,      widthSize,    hexText,       hexText}},
    {kInt,       nullptr,       {Integer,    kIntegerWidths, storedSize,   integerText,   nullptr}},
    {kUInt,      nullptr,       {Integer,    kIntegerWidths, storedSize,   unsignedText,  nullptr}},
    {kBool,      nullptr,       {Boolean,    kBooleanWidths, storedSize,   booleanText,   nullptr}},
    {kFloat,     nullptr,       {Float,      kFloatWidths,   storedSize,   floatText,     nullptr}},
    {kSingle,    nullptr,       {Float,      kFourBytes,     storedSize,   floatText,     nullptr}},
    {kDate,      nullptr,       {Date,       kFourBytes,     storedSize,   dateText,      nullptr}},
    {kTime,      nullptr,       {Time,       kFourBytes,     storedSize,   timeText,      nullptr}},
    {kTimestamp, nullptr,       {DateTime,   kEightBytes,    storedSize,   timestampText, nullptr}},
};
// clang-format on

constexpr FieldKind kOtherKind = {Other, kAnyWidth, storedSize, hexText, nullptr};

} // namespace

// With a list of widths, only a fixed value of a listed size passes. An Int of size 3 is refused,
// and so is a varying Int.
bool FieldKind::allows(const FieldDeclaration& declared) const {
    return widths.empty() || (!declared.varying && std::find(widths.begin(), widths.end(),
                                                             declared.size) != widths.end());
}

// Rows are tried top to bottom. A byte field of subtype "WideText" matches the isWideText row
// before the memo row, so its varying values are converted from UTF-16, while "Text" memos keep
// their bytes as text. A base type with no row, such as kBcd, gets kOtherKind.
const FieldKind& fieldKindOf(std::uint32_t base, std::string_view subtype) {
    for (const KindOfType& row : kKinds) {
        if (row.base == base && (row.subtype == nullptr || row.subtype(subtype))) {
            return row.kind;
        }
    }
    return kOtherKind;
}

} // namespace quillby::cds
