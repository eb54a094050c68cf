/*
 * Paints a laid-out flowing text, its pictures and then its words, scrolled up by offset and cut
 * to the area's height. Each word's style picks its font through FontFor and its colour through
 * the palette. MeasureWith gives the layout a width function that caches its results.
 * FillWordPositions lists the words that are on screen.
 */
#include "exercises/shared/FlowPainter.h"

#include "skin/BoldFont.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <memory>

namespace FlowText {

// Ink::Text, like any value outside the listed cases, falls through to the Text colour.
QColor Palette::Of(Ink ink) const
{
    switch (ink) {
    case Ink::Entered:
        return Entered;
    case Ink::Right:
        return Right;
    case Ink::Wrong:
        return Wrong;
    case Ink::Text:
        break;
    }
    return Text;
}

QFont FontFor(const QFont &base, const Style &style)
{
    QFont font(base);
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    return BoldCapable(font);
}

Measure MeasureWith(const QFont &base)
{
    // One metrics object per bold/italic pair, and every word's width kept once measured: a
    // text is laid out again at every paint, and shaping the same words again is the cost.
    struct Face
    {
        QFontMetrics Metrics;
        QHash<QString, int> Widths;
    };
    // Copies of the returned function share one cache through the shared pointer, which lives as
    // long as any copy. The key puts bold in bit 0 and italic in bit 1, so bold italic is 3.
    auto faces = std::make_shared<QHash<int, Face>>();
    return [base, faces](const QString &text, const Style &style) {
        const int key = (style.Bold ? 1 : 0) | (style.Italic ? 2 : 0);
        auto face = faces->find(key);
        if (face == faces->end())
            face = faces->insert(key, Face{QFontMetrics(FontFor(base, style)), {}});
        auto width = face->Widths.constFind(text);
        if (width != face->Widths.cend())
            return *width;
        const int measured = face->Metrics.horizontalAdvance(text);
        face->Widths.insert(text, measured);
        return measured;
    };
}

void Paint(QPainter &painter, const Layout &layout, const QFont &base, const Palette &palette, int offset,
           int areaHeight, const PictureLookup &pictures)
{
    // The painter's font and pen are restored afterwards, so the caller's settings survive.
    painter.save();
    // Pictures go first, so words are drawn over them. A picture that is missing or has no lookup
    // is skipped. For example, a picture at y 300 with an offset of 250 lands at y 50 and is drawn
    // whenever any row of it falls inside the area.
    for (const Picture &picture : layout.Pictures) {
        const QImage image = pictures ? pictures(picture.Name) : QImage();
        if (image.isNull())
            continue;
        const QRect at(picture.Rect.topLeft() - QPoint(0, offset), image.deviceIndependentSize().toSize());
        if (at.bottom() >= 0 && at.top() < areaHeight)
            painter.drawImage(at.topLeft(), image);
    }
    Style current;
    bool first = true;
    // One baseline per row whatever the face: a bold word set in another family stays level
    // with the regular words beside it.
    const int ascent = QFontMetrics(base, painter.device()).ascent();
    for (const Word &word : layout.Words) {
        // Words are culled by their top alone, so a word whose top lies above the area is skipped
        // even when part of it would show.
        const int top = word.Rect.top() - offset;
        if (top < 0 || top >= areaHeight)
            continue;
        // The font and pen change only when a word's look differs from the word before it.
        if (first || !(word.Look == current)) {
            painter.setFont(FontFor(base, word.Look));
            painter.setPen(palette.Of(word.Look.Colour));
            current = word.Look;
            first = false;
        }
        painter.drawText(QPoint(word.Rect.left(), top + ascent), word.Text);
    }
    painter.restore();
}

void FillWordPositions(TPozycjeSlowek &positions, const Layout &layout, int offset, int areaHeight)
{
    // The list is cleared first, then refilled with the words VisibleWords returns for the same
    // offset and area.
    positions.Clear();
    for (const Word &word : VisibleWords(layout, offset, areaHeight))
        positions.AddWord(word.Text, word.Rect);
}

} // namespace FlowText
