#include "platform/RowFilter.h"

namespace quillby {

FieldCondition fieldEquals(std::string field, std::string value) {
    std::string expression = field + " = '" + value + "'";
    return {std::move(field),
            [value = std::move(value)](std::string_view text) {
                // Byte by byte: a filter read with a large table tests a million short codes,
                // most of them different from the first byte on.
                if (text.size() != value.size()) {
                    return false;
                }
                for (std::size_t i = 0; i < text.size(); ++i) {
                    if (text[i] != value[i]) {
                        return false;
                    }
                }
                return true;
            },
            std::move(expression)};
}

FieldCondition fieldContains(std::string field, std::string part) {
    std::string expression = field + " LIKE '%" + part + "%'";
    return {std::move(field),
            [part = std::move(part)](std::string_view text) {
                return text.find(part) != std::string_view::npos;
            },
            std::move(expression)};
}

std::string RowFilter::expression() const {
    std::string out;
    for (const FieldCondition& condition : m_conditions) {
        if (!out.empty()) {
            out += " AND ";
        }
        out += condition.expression;
    }
    return out;
}

} // namespace quillby
