#pragma once

#include "table/Table.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillby::test {

// A table's texts as tests compare them.

// The texts of one field, row by row.
std::vector<std::string> columnTexts(const Table& table, std::string_view field);

// Every row on one line: the text of each field in the table's order, each followed by "|".
std::vector<std::string> rowTexts(const Table& table);

} // namespace quillby::test
