/*
 * Converts text between the Windows-1252 code page of the simulator's files and the UTF-8 or
 * UTF-16 used elsewhere, and builds quotable forms of both for messages. Every UTF-8 reader here
 * goes through decodeUtf8, which always advances its position by at least one byte, so each loop
 * over input ends. A malformed sequence costs exactly one byte, and the next byte is tried as a
 * fresh start. Toward the code page, codePointToWindows1252 is tried first and the other paths
 * only for what it cannot hold. Going out, windows1252ToCodePoint and appendUtf8 together give
 * UTF-8.
 */
#include "text/Windows1252.h"

#include "text/NearestLetterTable.h"

#include <algorithm>
#include <array>

namespace quillby {

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 sequence at `pos`; returns nothing for a malformed one and then advances
// `pos` by one byte, so that decoding always moves on.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) {
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 upward only code
    // points above U+10FFFF, so the ranges below leave them out and they fall to the malformed
    // branch.
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        ++pos;
        return std::nullopt;
    }
    // A sequence cut off by the end of the text costs one byte. For E2 82 at the end, E2 fails
    // here and 82 then fails as a lead, which gives two malformed results.
    if (pos + length > text.size()) {
        ++pos;
        return std::nullopt;
    }
    // Each continuation byte adds six bits. E2 82 AC gives 0x2, then (0x2 << 6) | 0x02 = 0x82,
    // then (0x82 << 6) | 0x2C = 0x20AC.
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Two-byte overlong forms are already excluded by the lead range. Surrogates and values above
    // U+10FFFF are not characters and are rejected the same way.
    const bool overlong =
        (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) {
        ++pos;
        return std::nullopt;
    }
    pos += length;
    return codePoint;
}

} // namespace

char32_t windows1252ToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

std::optional<unsigned char> codePointToWindows1252(char32_t codePoint) {
    // From 0x00 to 0x7F and from 0xA0 to 0xFF the byte equals the code point. The 0x80 to 0x9F
    // block is searched linearly, so U+20AC is found at index 0 and gives 0x80, and U+0081 gives
    // 0x81 back, matching windows1252ToCodePoint both ways.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

// Each branch writes the shortest form: 0xE9 is below 0x800 and becomes C3 A9. Values from
// decodeUtf8 and windows1252ToCodePoint are at most U+10FFFF, so four bytes are the most written.
void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string windows1252ToUtf8(std::string_view text) {
    std::string out;
    // The input size is only a lower bound, because each byte from 0x80 up becomes two or three
    // UTF-8 bytes.
    out.reserve(text.size());
    for (const char c : text) {
        appendUtf8(out, windows1252ToCodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

namespace {

bool isControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

void appendEscaped(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

} // namespace

std::string windows1252ForMessage(std::string_view text) {
    // The limit counts input bytes, each one character in the code page. Escapes and multi-byte
    // output can make the result longer than the limit.
    const bool cut = text.size() > kMessageTextLimit;
    std::string out;
    for (const char c : text.substr(0, kMessageTextLimit)) {
        const auto byte = static_cast<unsigned char>(c);
        if (isControl(byte)) {
            appendEscaped(out, byte);
        } else {
            appendUtf8(out, windows1252ToCodePoint(byte));
        }
    }
    if (cut) {
        out += "...";
    }
    return out;
}

std::string utf8ForMessage(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Bytes from 0x80 up are copied unchanged, so multi-byte sequences stay whole and only
    // single-byte controls are rewritten.
    for (const char c : text) {
        if (isControl(static_cast<unsigned char>(c))) {
            appendEscaped(out, static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out;
}

std::string utf8ToWindows1252(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    // Each malformed byte or code point the code page lacks gives one replacement. "é" (C3 A9)
    // becomes E9, while "Ł" becomes the replacement.
    while (pos < text.size()) {
        const auto codePoint = decodeUtf8(text, pos);
        const auto byte = codePoint ? codePointToWindows1252(*codePoint) : std::nullopt;
        out += byte ? static_cast<char>(*byte) : replacement;
    }
    return out;
}

namespace {

std::optional<std::string_view> nearestLetterOf(char32_t codePoint) {
    const auto& table = nearestLetter::kReplacements;
    // lower_bound needs kReplacements sorted by ascending code point. An entry's text may be
    // longer than one byte.
    const auto it = std::lower_bound(
        table.begin(), table.end(), codePoint,
        [](const nearestLetter::Replacement& entry, char32_t cp) { return entry.codePoint < cp; });
    if (it == table.end() || it->codePoint != codePoint) {
        return std::nullopt;
    }
    return std::string_view(it->text);
}

// Puts a combining mark on the letter before it when the code page has the two as one letter;
// otherwise the mark goes, leaving the plain letter.
void applyCombiningMark(std::string& out, char32_t mark) {
    // With nothing before it, the mark has no letter to join and is dropped.
    if (out.empty()) {
        return;
    }
    // Only the last output byte is compared, so a mark that follows a nearest-letter expansion can
    // join only the final byte written.
    for (const nearestLetter::Composition& entry : nearestLetter::kCompositions) {
        if (entry.base == out.back() && entry.mark == mark) {
            out.back() = static_cast<char>(entry.letter);
            return;
        }
    }
}

bool isCombiningMark(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF);
}

bool isOtherSpace(char32_t cp) {
    return (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

bool isZeroWidth(char32_t cp) {
    return (cp >= 0x200B && cp <= 0x200D) || cp == 0x2060 || cp == 0xFEFF;
}

} // namespace

std::string utf8ToWindows1252Nearest(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto codePoint = decodeUtf8(text, pos);
        // The order of tests matters. A code point the code page holds is taken as it is, so
        // U+00E9 stays E9 and is never looked up in the nearest-letter table. Combining marks,
        // spaces and zero-width characters are settled before that table is searched.
        if (!codePoint) {
            out += replacement;
        } else if (const auto byte = codePointToWindows1252(*codePoint)) {
            out += static_cast<char>(*byte);
        } else if (isCombiningMark(*codePoint)) {
            applyCombiningMark(out, *codePoint);
        } else if (isOtherSpace(*codePoint)) {
            out += ' ';
        } else if (isZeroWidth(*codePoint)) {
            // decodeUtf8 has already moved pos past the character, so skipping it here cannot
            // stall the loop.
            continue;
        } else if (const auto letter = nearestLetterOf(*codePoint)) {
            out += *letter;
        } else {
            out += replacement;
        }
    }
    return out;
}

std::u32string utf8ToCodePoints(std::string_view text) {
    std::u32string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // One U+FFFD is written for each malformed byte, not for each malformed sequence, because
        // decodeUtf8 advances one byte on failure.
        out += decodeUtf8(text, pos).value_or(U'\uFFFD');
    }
    return out;
}

std::string utf16ToWindows1252(std::u16string_view text, char replacement, MissingLetter missing) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool highSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
        // A valid surrogate pair stands for a code point above U+FFFF, which the code page never
        // holds, so both units become one replacement. A lone surrogate falls through to the tests
        // below.
        if (highSurrogate && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            ++i;
            out += replacement;
            continue;
        }
        if (const auto byte = codePointToWindows1252(unit)) {
            out += static_cast<char>(*byte);
        } else if (const auto letter =
                       missing == MissingLetter::Nearest ? nearestLetterOf(unit) : std::nullopt;
                   letter && letter->size() == 1) {
            out += *letter;
        } else {
            out += replacement;
        }
    }
    return out;
}

std::u16string utf16FromLittleEndian(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    // The bound i + 1 < size drops an odd last byte. Bytes 41 00 give U+0041.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return out;
}

char windows1252Upper(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // 0xF7, the division sign, sits among the small letters and has no capital. The rest of 0xE0
    // to 0xFE sit 0x20 above their capitals, so 0xE9 becomes 0xC9.
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)) {
        return static_cast<char>(byte - 0x20);
    }
    // These three small letters sit 0x10 above their capitals, and y with diaeresis has its
    // capital at 0x9F.
    switch (byte) {
    case 0x9A: // s caron
    case 0x9C: // oe
    case 0x9E: // z caron
        return static_cast<char>(byte - 0x10);
    case 0xFF: // y diaeresis
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

std::string windows1252UpperUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // start records where the character began, so one that cannot be uppercased is copied byte
        // for byte. A malformed byte is copied as one byte.
        const std::size_t start = pos;
        const auto codePoint = decodeUtf8(text, pos);
        const auto byte = codePoint ? codePointToWindows1252(*codePoint) : std::nullopt;
        if (byte) {
            // A character of the code page goes to its byte, is uppercased there, and comes back
            // as UTF-8: C3 A9 (é) becomes byte E9, then C9, then C3 89.
            appendUtf8(out, windows1252ToCodePoint(static_cast<unsigned char>(
                                windows1252Upper(static_cast<char>(*byte)))));
        } else {
            out += text.substr(start, pos - start);
        }
    }
    return out;
}

bool isValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The check stops at the first malformed sequence. Empty text is valid.
        if (!decodeUtf8(text, pos)) {
            return false;
        }
    }
    return true;
}

} // namespace quillby
