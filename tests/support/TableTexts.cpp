/*
 * Turns a Table's cells into strings that tests compare: one field's texts row by row, or each
 * row's texts joined.
 */
#include "support/TableTexts.h"

namespace quillby::test {

std::vector<std::string> columnTexts(const Table& table, std::string_view field) {
    std::vector<std::string> values;
    const std::size_t index = table.fieldIndex(field);
    for (RowIndex row = 0; row < table.rowCount(); ++row) {
        values.emplace_back(table.text(row, index));
    }
    return values;
}

std::vector<std::string> rowTexts(const Table& table) {
    std::vector<std::string> rows;
    for (RowIndex row = 0; row < table.rowCount(); ++row) {
        std::string text;
        for (std::size_t field = 0; field < table.fieldCount(); ++field) {
            text += table.text(row, field);
            // The bar follows every field, the last one too: a row of AC#1 and Alitalia gives
            // "AC#1|Alitalia|".
            text += '|';
        }
        rows.push_back(text);
    }
    return rows;
}

} // namespace quillby::test
