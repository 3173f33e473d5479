/*
 * Moves a window to the centre of the primary screen's whole geometry; with no primary screen the
 * window stays where it is.
 */
#include "gui/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quillby::gui {

void centreOnDesktop(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        window.move(desktop.x() + (desktop.width() - window.width()) / 2,
                    desktop.y() + (desktop.height() - window.height()) / 2);
    }
}

} // namespace quillby::gui
