#pragma once

#include "platform/Utf8Path.h"

#include <filesystem>
#include <string_view>

#include <QString>

namespace quillby::hall {

// The board's texts and the settings come from the core as UTF-8; Qt's texts are Unicode.
inline QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The path a text from Qt names (a folder chosen, a file to write).
inline std::filesystem::path pathOf(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return pathFromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace quillby::hall
