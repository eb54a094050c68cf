/*
 * Every exercise screen's font comes from one helper that sets the family, a point or pixel size
 * and boldness, so the screens that draw and the checker that measures share the same fonts.
 * Measure turns a font into a text-width function.
 */
#include "exercises/shared/ScreenFonts.h"

#include "skin/BoldFont.h"

#include <QFontMetrics>

using namespace Qt::StringLiterals;

namespace ScreenFonts {

namespace {

// pixels chooses pixel size over point size; for example, TableWord is 12 pixels and
// MatchingPrompt is 11 points. Only bold fonts pass through BoldCapable, and plain ones are
// returned as built.
QFont Font(const QString &family, int size, bool pixels, bool bold = false)
{
    QFont font(family);
    if (pixels)
        font.setPixelSize(size);
    else
        font.setPointSize(size);
    font.setBold(bold);
    return bold ? BoldCapable(font) : font;
}

} // namespace

QFont MatchingTile()
{
    return Font(u"Tahoma"_s, 10, false, true);
}

QFont MatchingPrompt()
{
    return Font(u"Tahoma"_s, 11, false);
}

QFont TableWord()
{
    return Font(u"Tahoma"_s, 12, true);
}

QFont OrderingTile()
{
    return Font(u"Verdana"_s, 13, true, true);
}

QFont TrueFalseTable(bool bold)
{
    return Font(u"Verdana"_s, 9, false, bold);
}

QFont SentenceArea(int pixels)
{
    return Font(u"Verdana"_s, pixels, true, true);
}

QFont UncoveringWord()
{
    return Font(u"Trebuchet MS"_s, 10, false, true);
}

QFont UncoveringDefinition()
{
    return Font(u"Trebuchet MS"_s, 10, false);
}

QFont Instruction(int pixels)
{
    return Font(u"Georgia"_s, pixels, true);
}

Exercises::TextMeasure Measure(const QFont &font)
{
    // The metrics are made once and held in the returned closure, so each width query reuses them.
    return [metrics = QFontMetrics(font)](const QString &text) { return metrics.horizontalAdvance(text); };
}

} // namespace ScreenFonts
