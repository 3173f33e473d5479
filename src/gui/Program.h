#pragma once

#include "gui/GuiServices.h"
#include "platform/Environment.h"

#include <memory>

namespace quillby::gui {

// The real outside world of the program: the system clock and time zone, the working folder,
// the registry and folders where the simulator is installed, the user's settings file, Qt's file
// dialog and message boxes, the splash window and real pauses. The folders are found through
// `environment`.
class RealServices {
public:
    explicit RealServices(const Environment& environment);
    ~RealServices();
    GuiServices services() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// The application object's name and icon, as the program sets them before any window is made.
void setUpApplication();

// The program: makes the main window (which runs the start-up) and then the options dialog,
// shows the window and runs the message loop until it closes. Its arguments are ignored; it
// returns 0 in every case, after showing any error that escaped.
int runProgram(int argc, char** argv, const Environment& environment);

} // namespace quillby::gui
