/*
 * Holds an INI text together with an index from section names to the byte positions of their keys.
 * index() builds the index by cutting the text into lines with the profile helpers. readString
 * cuts values out of m_text at those positions. writeString edits m_text in place and then indexes
 * it again, since an insertion or replacement shifts every later position. try_emplace keeps the
 * first section and the first key of each name and ignores later ones.
 */
#include "text/IniFile.h"

#include "text/ProfileRules.h"

#include <utility>

namespace quillby {

IniFile::IniFile(std::string text) : m_text(std::move(text)) {
    index();
}

IniFile IniFile::fromText(std::string text) {
    return IniFile(std::move(text));
}

void IniFile::index() {
    m_sections.clear();
    const std::string_view text = m_text;
    Section* current = nullptr; // null before the first section and inside a repeated one
    for (std::size_t lineBegin = 0; lineBegin < text.size();) {
        const profile::Line at = profile::lineAt(text, lineBegin);
        const std::string_view line = text.substr(at.begin, at.end - at.begin);
        if (const auto name = profile::sectionNameOf(line)) {
            const auto [it, added] = m_sections.try_emplace(std::string(*name));
            // A repeated section name sets current to null, so the lines under it, keys included,
            // are skipped until the next new section.
            current = added ? &it->second : nullptr;
            if (current != nullptr) {
                // appendAt starts right after the header, so a key added to a section with no
                // lines goes directly below it.
                current->appendAt = at.next;
                current->appendNeedsLineEnd = !at.hasLineEnd(text);
            }
        } else if (current != nullptr && !line.empty()) {
            current->appendAt = at.next;
            current->appendNeedsLineEnd = !at.hasLineEnd(text);
            if (const auto key = profile::keyOf(line)) {
                // line starts at at.begin and keyOf splits at the same first "=", so this is the
                // text position just past that "=".
                const std::size_t afterEquals = at.begin + line.find('=') + 1;
                // key->value views into m_text, so its offset in the text comes from pointer
                // difference.
                const std::size_t valueBegin =
                    static_cast<std::size_t>(key->value.data() - text.data());
                current->keys.try_emplace(
                    std::string(key->name),
                    Key{valueBegin, valueBegin + key->value.size(), afterEquals, at.contentEnd});
            }
        }
        lineBegin = at.next;
    }
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    const auto s = m_sections.find(section);
    if (s == m_sections.end()) {
        return std::string(defaultValue);
    }
    const auto k = s->second.keys.find(key);
    if (k == s->second.keys.end()) {
        return std::string(defaultValue);
    }
    return std::string(profile::unquoted(std::string_view(m_text).substr(
        k->second.valueBegin, k->second.valueEnd - k->second.valueBegin)));
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view newLine = lineEnd();
    const auto s = m_sections.find(section);
    if (s == m_sections.end()) {
        std::string added;
        // A text that ends without a line end gets one first, so the new header starts a line of
        // its own.
        if (!m_text.empty() && m_text.back() != '\n' && m_text.back() != '\r') {
            added += newLine;
        }
        added.append("[").append(section).append("]").append(newLine);
        added.append(key).append("=").append(value).append(newLine);
        m_text += added;
    } else if (const auto k = s->second.keys.find(key); k != s->second.keys.end()) {
        // The whole text after the "=" becomes the value, as Windows writes a key's line anew.
        m_text.replace(k->second.afterEquals, k->second.lineEnd - k->second.afterEquals, value);
    } else {
        std::string added;
        // Set when the section's last line ends the text without a line end; the new key would
        // otherwise be joined to that line.
        if (s->second.appendNeedsLineEnd) {
            added += newLine;
        }
        added.append(key).append("=").append(value).append(newLine);
        m_text.insert(s->second.appendAt, added);
    }
    // Writes are rare (one at the end of a run), so indexing the text afresh is the simple way to
    // keep every position right.
    index();
}

// The first line end in the text decides: "a\r\nb" finds CR at 1 followed by LF and gives "\r\n",
// while a CR with no LF after it gives "\r".
std::string_view IniFile::lineEnd() const {
    const std::size_t pos = m_text.find_first_of("\r\n");
    if (pos == std::string::npos) {
        return "\r\n";
    }
    if (m_text[pos] == '\n') {
        return "\n";
    }
    return (pos + 1 < m_text.size() && m_text[pos + 1] == '\n') ? "\r\n" : "\r";
}

} // namespace quillby
