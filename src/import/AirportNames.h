#pragma once

#include "table/Table.h"

#include <optional>
#include <string_view>

namespace quillby {

// The airport names a conversion writes beside the codes: the airport table's "Description" of
// the row whose ICAO_CODE is the code exactly as given. Without a table there are none.
class AirportNames {
public:
    explicit AirportNames(const Table* airports);

    bool open() const { return m_lookup.has_value(); }
    // The airport's name; "" when the table does not hold the code, or is not open.
    std::string_view find(std::string_view code) const;

private:
    std::optional<KeyLookup> m_lookup;
};

} // namespace quillby
