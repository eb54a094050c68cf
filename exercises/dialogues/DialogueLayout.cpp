/*
 * Computes where dialogue lines, their pictures and their words are drawn, and which part of a
 * line a point falls on, without touching widgets: callers pass text measures and picture sizes.
 * FlowWords is the shared word placer. LayOutPresentation and LayOutReading walk the lines,
 * advancing one layout y through every row, and subtract the scroll offset only for the pictures,
 * so word Y stays unscrolled. HitPresentation needs the same lines after LayOutPresentation has
 * run, because it tests the Rect values stored there and the layout's TextStart.
 */
#include "exercises/dialogues/DialogueLayout.h"

namespace DialogueLayout {

QRect InstructionRect(int kind)
{
    // Rects are in form coordinates per screen kind, and any kind other than 11 and 18 gets the
    // widest one.
    switch (kind) {
    case 11:
        return {130, 134, 555, 25};
    case 18:
        return {75, 129, 558, 25};
    default: // 14 and 26
        return {75, 129, 610, 25};
    }
}

int InstructionSize(const QString &text, int width,
                    const std::function<int(int pixels, const QString &text)> &measure)
{
    int pixels = InstructionPixels;
    // Steps down one pixel at a time and returns 15 even when the text still does not fit, so
    // callers must check the width again; a text measuring over 610 at 20, 19 and 18 but 600 at 17
    // returns 17 for a 610 width.
    while (pixels > SmallestInstructionPixels && measure(pixels, text) > width)
        --pixels;
    return pixels;
}

int FlowWords(const QString &text, const TFlowMetrics &metrics, int textStart, const QStringList &pulledLeft,
              int &x, int &y, QList<TPlacedWord> &words)
{
    int rows = 0;
    const QStringList pieces = text.split(u' ');
    for (const QString &piece : pieces) {
        const QString word = piece.trimmed();
        if (word.isEmpty())
            continue;
        // Without a measure every word counts as 0 pixels wide.
        const int width = metrics.TextWidth ? metrics.TextWidth(word) : 0;
        // A word wider than the whole row still starts a row of its own, never an empty one.
        if (x + width > metrics.Width && x > textStart) {
            // With Width 650 and x at 600, a 60-pixel word gives 660 > 650 and moves to textStart
            // on the next row.
            y += LineHeight;
            x = textStart;
            ++rows;
        }
        if (pulledLeft.contains(word))
            x -= metrics.Blank;
        words.append({word, x, y, width});
        x += metrics.Blank + width;
    }
    return rows;
}

bool RowVisible(int y, int offset, int areaHeight)
{
    // The range is half-open: a row at exactly offset is drawn, one at offset + areaHeight is not.
    return y - offset >= 0 && y - offset < areaHeight;
}

int ScrollMaximum(int contentHeight, int areaHeight)
{
    if (contentHeight <= areaHeight)
        return 0;
    // Rounds the hidden height up to whole rows: content 600 over an area of 550 gives (50 + 24) /
    // 25 = 2, and content 560 gives 1.
    return (contentHeight - areaHeight + LineHeight - 1) / LineHeight;
}

TPresentationLayout LayOutPresentation(QList<TKwestia> &lines, const TPresentationMetrics &metrics)
{
    static const QStringList pulledLeft{QStringLiteral(","), QStringLiteral("."), QStringLiteral("?"),
                                        QStringLiteral(":")};
    const int a = metrics.Flow.Blank;
    const int offset = metrics.ScrollOffset;
    TPresentationLayout layout;
    int y = 0;
    for (TKwestia &kwestia : lines) {
        TPresentationLine line;
        // Pictures belong to the line's first row, so their position and visibility use y before
        // the words wrap.
        const int top = y - offset;
        line.IconsVisible = RowVisible(y, offset, metrics.Height);
        int x = LeftMargin;
        line.Mic = QRect(QPoint(x, top), metrics.Mic);
        x += metrics.Mic.width() + 2 * a;
        line.Own = QRect(QPoint(x, top + 2), metrics.Own);
        x += metrics.Own.width() + 2 * a;
        line.Kept = QRect(QPoint(x, top + 2), metrics.Kept);
        x += metrics.Kept.width() + 2 * a;
        line.Speaker = QRect(QPoint(x, top + 2), metrics.Speaker);
        x += metrics.Speaker.width() + 2 * a;
        line.TextStart = x;

        // x and y continue from TextStart and the first row, and y comes back at the last row's
        // position, so the y += LineHeight below starts the next line on a fresh row.
        const int rows = FlowWords(kwestia.Text, metrics.Flow, line.TextStart, pulledLeft, x, y, line.Words);
        // From 2 pixels below the first row's top to the bottom of the last row, so every row
        // of a long line answers to the pointer.
        kwestia.Rect = QRect(0, top + 2, metrics.Flow.Width, (rows + 1) * LineHeight - 2);
        layout.Lines.append(line);
        y += LineHeight;
    }
    layout.ContentHeight = y;
    return layout;
}

namespace {

bool InColumn(const QRect &icon, const QRect &lineRect, QPoint p)
{
    // The right edge, left + width, lies one pixel past QRect::right(), and the 25-pixel band
    // starts at the Rect's top, which is already 2 pixels below the row top.
    return p.x() >= icon.left() && p.x() <= icon.left() + icon.width() && p.y() >= lineRect.top() &&
           p.y() <= lineRect.top() + 24;
}

} // namespace

TPresentationHit HitPresentation(const QList<TKwestia> &lines, const TPresentationLayout &layout,
                                 QPoint point)
{
    TPresentationHit hit;
    // Stops at the shorter list, so neither list is indexed past its end.
    for (qsizetype i = 0; i < lines.size() && i < layout.Lines.size(); ++i) {
        const QRect &rect = lines[i].Rect;
        if (!rect.contains(point))
            continue;
        const TPresentationLine &line = layout.Lines[i];
        hit.Line = int(i);
        // Text is tested first, then the columns from right to left; a point between columns keeps
        // Zone None but still reports its Line.
        if (point.x() >= line.TextStart)
            hit.Zone = TPresentationZone::Text;
        else if (InColumn(line.Speaker, rect, point))
            hit.Zone = TPresentationZone::Speaker;
        else if (InColumn(line.Kept, rect, point))
            hit.Zone = TPresentationZone::KeptRecording;
        else if (InColumn(line.Own, rect, point))
            hit.Zone = TPresentationZone::OwnRecording;
        else if (InColumn(line.Mic, rect, point))
            hit.Zone = TPresentationZone::Microphone;
        return hit;
    }
    return hit;
}

TReadingLayout LayOutReading(const QList<TKwestia> &lines, const TFlowMetrics &flow, int height,
                             int scrollOffset, QSize speaker)
{
    TReadingLayout layout;
    int y = 0;
    for (const TKwestia &kwestia : lines) {
        TReadingLine line;
        int x = LeftMargin;
        line.Speaker = QRect(QPoint(x, y - scrollOffset + 2), speaker);
        line.IconVisible = RowVisible(y, scrollOffset, height);
        x += speaker.width() + 2 * flow.Blank;
        // The text start and the running x are the same variable here, no punctuation is pulled
        // left, and the returned row count is not needed.
        FlowWords(kwestia.Text, flow, x, {}, x, y, line.Words);
        layout.Lines.append(line);
        y += LineHeight;
    }
    layout.ContentHeight = y;
    return layout;
}

} // namespace DialogueLayout
