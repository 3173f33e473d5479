#pragma once

#include "platform/Error.h"

#include <functional>
#include <string>
#include <utility>

#include <QString>

class QWidget;

namespace quillby::gui {

// Runs an event handler inside the program's guard (quillby::runGuarded), its errors shown by
// `report` (the message box titled "Quillby").
template <typename Handler>
void runGuarded(QWidget* parent, const std::function<void(QWidget*, const QString&)>& report,
                Handler&& handler) {
    quillby::runGuarded(
        [&](const std::string& message) { report(parent, QString::fromUtf8(message)); },
        std::forward<Handler>(handler));
}

} // namespace quillby::gui
