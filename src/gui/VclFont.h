#pragma once

#include <QFont>

namespace quillby::gui {

// The windows' font: "MS Sans Serif" at the given height in pixels where the system has it,
// else Liberation Sans or Arimo (Debian's fonts-liberation2, fonts-croscore), else the system's
// sans serif.
QFont vclFont(int pixelHeight);

} // namespace quillby::gui
