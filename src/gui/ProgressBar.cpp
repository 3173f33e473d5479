/*
 * Paints the progress bar through the style, drawing an empty range as the range 0 to 1 at
 * position 0, so an empty bar shows.
 */
#include "gui/ProgressBar.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

namespace quillby::gui {

void ProgressBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    if (option.minimum >= option.maximum) {
        option.minimum = 0;
        option.maximum = 1;
        option.progress = 0;
    }
    painter.drawControl(QStyle::CE_ProgressBar, option);
}

} // namespace quillby::gui
