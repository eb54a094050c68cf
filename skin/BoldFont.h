#pragma once
// The font bold text is drawn in.

#include <QFont>

// Wine's Tahoma has no true bold (its bold face draws the regular glyphs spaced apart), so bold
// text of the Tahoma family is set in DejaVu Sans Condensed Bold; every other font comes back as
// it is.
QFont BoldCapable(QFont font);
