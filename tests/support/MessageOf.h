#pragma once
// The message a user would see when an action fails: the text of the program's Error (or of the
// narrower `Failure` a test expects), or "(no error)" when the action succeeds, so that a
// comparison with the expected message shows both cases plainly.
#include "platform/Error.h"

#include <string>
#include <utility>

namespace quillby::test {

inline constexpr const char* kNoError = "(no error)";

template <typename Failure = Error, typename Action> std::string messageOf(Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (const Failure& e) {
        return e.what();
    }
    return kNoError;
}

} // namespace quillby::test
