#include "artwork/Palette.h"

namespace quillby::artwork {

QFont flapFont(int pixelSize) {
    QFont font("DejaVu Sans Mono");
    font.setStyleHint(QFont::Monospace);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

QFont plainFont(int pixelSize, bool bold) {
    QFont font("DejaVu Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace quillby::artwork
