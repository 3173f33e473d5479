// Our reader of a Wine prefix's registry file against the registry API of Windows, in the prefix
// that tests/windows/registry-fixture.sh filled with `wine reg add`: where they differ, Windows is
// right.
#include "platform/Error.h"
#include "platform/WindowsRegistry.h"
#include "platform/WineRegistry.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace quillby {
namespace {

constexpr const char* kKey = "Software\\Quillby Test\\Differential";
constexpr const char* kKey32 = "Software\\Wow6432Node\\Quillby Test\\Differential";
constexpr const char* kNames[] = {"Backslashes", "Quotes",  "Letters",     "Beyond",
                                  "Empty",       "Expand",  "Number",      "Multi",
                                  "Binary",      "Missing", "EmptyBinary", "lettERS"};

// What RegQueryValueExA gives in one view: the text, "<missing>", or "<not a string>".
std::string windowsValue(REGSAM view, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ | view, &key) != ERROR_SUCCESS) {
        return "<no key>";
    }
    DWORD type = 0;
    DWORD size = 0;
    std::string value;
    LSTATUS status = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
        value.assign(size, '\0');
        status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                                  &size);
        value.resize(size);
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) {
        return "<missing>";
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        return value.empty() ? "" : "<not a string>";
    }
    return value.substr(0, value.find('\0'));
}

std::string ourValue(const Registry& registry, const char* key, const char* name) {
    if (!registry.hasKey(key)) {
        return "<no key>";
    }
    try {
        return registry.readString(key, name).value_or("<missing>");
    } catch (const Error&) {
        return "<not a string>";
    }
}

WineRegistry prefixRegistry() {
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix == nullptr) {
        return {};
    }
    // Wine gives a Windows program the host's folders on drive Z:.
    return WineRegistry::load(std::filesystem::path(std::string("Z:") + prefix) / "system.reg");
}

TEST(RegistryAgainstWindows, ReadsEveryValueAsTheRegistryApiInBothViews) {
    const WineRegistry ours = prefixRegistry();
    ASSERT_TRUE(ours.hasKey(kKey)) << "run tests/windows/registry-fixture.sh first";
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ourValue(ours, kKey, name), windowsValue(KEY_WOW64_64KEY, name)) << "64-bit view";
        EXPECT_EQ(ourValue(ours, kKey32, name), windowsValue(KEY_WOW64_32KEY, name))
            << "32-bit view";
    }
}

TEST(RegistryAgainstWindows, FindsTheSimulatorAsTheWindowsBuildFindsIt) {
    const WineRegistry ours = prefixRegistry();
    const std::string expected = findSimulatorPath(WindowsRegistry());
    EXPECT_EQ(expected, "C:\\Program Files\\Microsoft Games\\FS \"2002\"\\");
    EXPECT_EQ(findSimulatorPath(ours), expected);
}

} // namespace
} // namespace quillby
