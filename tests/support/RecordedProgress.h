#pragma once
// A progress bar that keeps every call it is given, in order ("min 0", "max 3", "position 1"),
// so that a test can compare the steps a user would see.
#include "import/ProgressSink.h"

#include <string>
#include <vector>

namespace quillby::test {

class RecordedProgress final : public ProgressSink {
public:
    void setPosition(int position) override {
        calls.push_back("position " + std::to_string(position));
    }
    void setMin(int min) override { calls.push_back("min " + std::to_string(min)); }
    void setMax(int max) override { calls.push_back("max " + std::to_string(max)); }

    std::vector<std::string> calls;
};

} // namespace quillby::test
