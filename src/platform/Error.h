#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillby {

// The one exception type of the program: its message is what the user is shown, worded as
// Windows words its own errors ("Cannot open file ...", "'We' is not a valid integer value").
// Messages are UTF-8; text quoted from a file (Windows-1252) is converted when it is quoted.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// Windows' words for a lack of memory, where nothing names what ran out of it.
inline constexpr const char* kOutOfMemory =
    "Not enough storage is available to complete this operation.";

// Runs an event handler of a window so that no error crosses the window system's event loop: an
// error's message (UTF-8) goes to `report` and the program goes on, with the steps of the
// handler before the error done and those after it not. A lack of memory is reported in the
// words of `outOfMemory`, which names what ran out of it where the caller knows; the readers
// name the file they ran out of memory on themselves.
template <typename Report, typename Handler>
void runGuarded(Report&& report, Handler&& handler, std::string_view outOfMemory = kOutOfMemory) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        report(std::string(outOfMemory));
    } catch (const std::exception& e) {
        report(std::string(e.what()));
    } catch (...) {
        report(std::string());
    }
}

} // namespace quillby
