#include "traffic/Diagnostic.h"

#include "text/Windows1252.h"

namespace quillby::traffic {

std::string Diagnostic::text() const {
    std::string result = file;
    if (line > 0) {
        result += ':';
        result += std::to_string(line);
    }
    result += ": ";
    result += message;
    return result;
}

std::string quotedField(std::string_view text) {
    return "'" + windows1252ToUtf8(text) + "'";
}

} // namespace quillby::traffic
