#include "traffic/Diagnostic.h"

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

} // namespace quillby::traffic
