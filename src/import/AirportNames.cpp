#include "import/AirportNames.h"

#include "data/Schemas.h"

namespace quillby {

namespace {

// The field name the conversions ask for; it matches DESCRIPTION without regard to case.
constexpr std::string_view kDescriptionField = "Description";

} // namespace

AirportNames::AirportNames(const Table* airports) {
    if (airports != nullptr) {
        m_lookup.emplace(*airports, airportTable::kIcaoCode, kDescriptionField);
    }
}

std::string_view AirportNames::find(std::string_view code) const {
    return m_lookup ? m_lookup->find(code).value_or(std::string_view{}) : std::string_view{};
}

} // namespace quillby
