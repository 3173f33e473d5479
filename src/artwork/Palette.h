#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace quillby::artwork {

// The colours of a split-flap departures board, as the program's pictures and the hall board
// draw it.
inline constexpr QColor kBoard(24, 28, 36);      // the board behind the flaps
inline constexpr QColor kFlap(42, 47, 58);       // a flap
inline constexpr QColor kAmber(255, 190, 40);    // the letters
inline constexpr QColor kAmberDim(190, 140, 30); // column titles, flights gone
inline constexpr QColor kGreen(110, 230, 110);   // a flight boarding
inline constexpr QColor kRed(255, 80, 60);       // a flight cancelled

// The letters of the flaps: bold DejaVu Sans Mono, else the system's monospace font.
QFont flapFont(int pixelSize);
// The letters of a plain table: DejaVu Sans, else the system's sans-serif font.
QFont plainFont(int pixelSize, bool bold);

// One flap: its face, the seam across its middle in the board's colour, `seamWidth` thick, and
// `letter` (none when empty) in `colour`, in the painter's font.
void drawFlap(QPainter& p, const QRectF& flap, const QString& letter, const QColor& colour,
              qreal seamWidth);

} // namespace quillby::artwork
