#include "gui/VclFont.h"

#include <QStringList>

namespace quillby::gui {

QFont vclFont(int pixelHeight) {
    QFont font;
    // Where "MS Sans Serif" is missing, a sans serif whose letters are as wide as those of the
    // fonts the window's boxes were measured with, so that every caption fits its box.
    font.setFamilies(QStringList{"MS Sans Serif", "Liberation Sans", "Arimo"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

} // namespace quillby::gui
