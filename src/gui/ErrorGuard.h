#pragma once

#include <exception>
#include <functional>
#include <new>

#include <QString>

class QWidget;

namespace quillby::gui {

inline constexpr const char* kOutOfMemory =
    "Not enough storage is available to complete this operation.";

// Runs an event handler so that no error crosses Qt's event loop: an error's message is shown
// by `report` (the message box titled "Quillby") and the program goes on, with the steps of the
// handler before the error done and those after it not.
template <typename Handler>
void runGuarded(QWidget* parent, const std::function<void(QWidget*, const QString&)>& report,
                Handler&& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        // Its own text is a bare word; the readers name the file they ran out of memory on.
        report(parent, QString::fromUtf8(kOutOfMemory));
    } catch (const std::exception& e) {
        report(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        report(parent, QString());
    }
}

} // namespace quillby::gui
