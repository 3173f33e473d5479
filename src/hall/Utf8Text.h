#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <QString>

namespace quillby::hall {

// The board's texts and the settings come from the core as UTF-8; Qt's texts are Unicode.
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A path as UTF-8 text, as the settings keep it and Qt shows it.
inline std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The path a text from Qt names (a folder chosen, a file to write).
inline std::filesystem::path pathOf(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace quillby::hall
