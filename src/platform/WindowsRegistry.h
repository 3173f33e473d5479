#pragma once

#include "platform/Registry.h"

namespace quillby {

// HKEY_LOCAL_MACHINE of the Windows the program runs on, read through the registry API. A key is
// looked for in the 64-bit view, then in the 32-bit view, where a 32-bit installer's keys lie on
// a 64-bit Windows. Only on Windows.
class WindowsRegistry final : public Registry {
public:
    bool hasKey(std::string_view keyPath) const override;
    // REG_SZ and REG_EXPAND_SZ values are strings (Windows-1252, as the ANSI calls give them on
    // a Western Windows); any other type raises an Error "Invalid data type for 'NAME'".
    std::optional<std::string> readString(std::string_view keyPath,
                                          std::string_view valueName) const override;
};

} // namespace quillby
