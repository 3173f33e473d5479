#pragma once

#include <Qt>

class QWidget;

namespace quillby::gui {

// The title bar of a dialog with a fixed border: the caption and the close button, no
// minimise or maximise button.
inline constexpr Qt::WindowFlags kCloseButtonOnly =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Places a window at the centre of the desktop (the primary screen), not over its parent.
void centreOnDesktop(QWidget& window);

} // namespace quillby::gui
