/*
 * Reads string values from HKEY_LOCAL_MACHINE through the ANSI registry calls. OpenKey opens a key
 * for reading, first in the 64-bit view and then in the 32-bit one, and closes it when it goes out
 * of scope. hasKey only tries to open the key. readString opens it, sizes and reads the value,
 * checks its type, and cuts the text at its first NUL.
 */
#include "platform/WindowsRegistry.h"

#include "platform/Error.h"
#include "text/Windows1252.h"

#include <string>
#include <windows.h>

namespace quillby {

namespace {

// An open key, closed when it goes.
class OpenKey {
public:
    explicit OpenKey(std::string_view keyPath) {
        const std::string path(keyPath);
        // The first view that opens wins; a failed open leaves m_key null, so get() then reports
        // the key as missing.
        for (const REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
            if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | view, &m_key) ==
                ERROR_SUCCESS) {
                return;
            }
            m_key = nullptr;
        }
    }
    ~OpenKey() {
        if (m_key != nullptr) {
            RegCloseKey(m_key);
        }
    }
    // Copying is forbidden so that only one object owns the handle and closes it.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

} // namespace

bool WindowsRegistry::hasKey(std::string_view keyPath) const {
    return OpenKey(keyPath).get() != nullptr;
}

std::optional<std::string> WindowsRegistry::readString(std::string_view keyPath,
                                                       std::string_view valueName) const {
    const OpenKey key(keyPath);
    if (key.get() == nullptr) {
        return std::nullopt;
    }
    const std::string name(valueName);
    std::string value;
    DWORD type = 0;
    // Starting at ERROR_MORE_DATA makes the loop run at least once; if all four attempts see the
    // value grow, the read gives nothing.
    LSTATUS status = ERROR_MORE_DATA;
    // The value may grow between asking its size and reading it.
    for (int attempt = 0; attempt < 4 && status == ERROR_MORE_DATA; ++attempt) {
        DWORD size = 0;
        status = RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size);
        // A missing value, or any other failure to size it, ends the loop and reads as nothing.
        if (status != ERROR_SUCCESS) {
            break;
        }
        value.assign(size, '\0');
        status = RegQueryValueExA(key.get(), name.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(value.data()), &size);
        // On success `size` holds the bytes actually written, which need not match the size asked
        // for.
        value.resize(status == ERROR_SUCCESS ? size : 0);
    }
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // A value of another type with no bytes reads as empty text, and one with bytes throws.
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        if (value.empty()) {
            return std::string(); // no data reads as empty text, whatever its type
        }
        throw Error("Invalid data type for '" + windows1252ToUtf8(valueName) + "'");
    }
    // The stored text ends at its first NUL (most end in one).
    if (const auto end = value.find('\0'); end != std::string::npos) {
        value.resize(end);
    }
    return value;
}

} // namespace quillby
