/*
 * Draws a skinned scroll bar on top of QAbstractSlider: an arrow button at each end, a track
 * between them, and a thumb placed by value over maximum. ThumbStart turns the value into a pixel
 * position and PartAt turns a point back into the part under it, and both painting and the mouse
 * handlers use these two, so what is drawn and what is hit always agree. A press stores its part
 * in m_pressedPart. Arrow and track presses step once and start m_repeat, while a thumb press
 * stores a grab offset that dragging turns back into a value. Release stops the timer and clears
 * the part, and the setters only store their value and repaint.
 */
#include "skin/ALScrollBar.h"

#include "skin/SkinPictures.h"
#include "skin/uSkin.h"

#include <QMouseEvent>

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// Whole-number rounding, halves away from zero as the bar's arithmetic has always done.
int R(double v)
{
    return qRound(v);
}

} // namespace

TALScrollBar::TALScrollBar(QWidget *parent) : QAbstractSlider(parent)
{
    setOrientation(Qt::Vertical);
    setRange(0, 100);
    setSingleStep(1);
    setPageStep(5);
    resize(21, 200);
    // Repeat checks the pressed part on every tick, so the timer can stay connected for the
    // widget's whole life and only needs starting and stopping.
    m_repeat.setInterval(50);
    connect(&m_repeat, &QTimer::timeout, this, &TALScrollBar::Repeat);
}

TALScrollBar::~TALScrollBar() = default;

void TALScrollBar::SetButtonWidth(int length)
{
    m_buttonWidth = length;
    update();
}

void TALScrollBar::SetScrollerWidth(int length)
{
    m_scrollerWidth = length;
    update();
}

void TALScrollBar::SetRynna1_Size(int length)
{
    m_rynna1 = length;
    update();
}

void TALScrollBar::SetRynna3_Size(int length)
{
    m_rynna3 = length;
    update();
}

void TALScrollBar::SetIMG_UP(const QImage &picture)
{
    m_pictures.Up = picture;
    update();
}
void TALScrollBar::SetIMG_DOWN(const QImage &picture)
{
    m_pictures.Down = picture;
    update();
}
void TALScrollBar::SetIMG_SUWAK(const QImage &picture)
{
    m_pictures.Suwak = picture;
    update();
}
void TALScrollBar::SetIMG_RYNNA1(const QImage &picture)
{
    m_pictures.Rynna1 = picture;
    update();
}
void TALScrollBar::SetIMG_RYNNA2(const QImage &picture)
{
    m_pictures.Rynna2 = picture;
    update();
}
void TALScrollBar::SetIMG_RYNNA3(const QImage &picture)
{
    m_pictures.Rynna3 = picture;
    update();
}
void TALScrollBar::SetIMG_BKG(const QImage &picture)
{
    m_pictures.Bkg = picture;
    update();
}

void TALScrollBar::SetSkinPictures()
{
    // LoadSkin is given the current orientation, so the orientation should be set before this
    // call; both track end lengths are then reset to 6, overriding any earlier SetRynna1_Size or
    // SetRynna3_Size.
    m_pictures.LoadSkin(CurrentSkin().Handle, orientation() == Qt::Vertical);
    m_rynna1 = 6;
    m_rynna3 = 6;
    update();
}

int TALScrollBar::Length() const
{
    return orientation() == Qt::Vertical ? height() : width();
}

int TALScrollBar::Along(const QPoint &pos) const
{
    return orientation() == Qt::Vertical ? pos.y() : pos.x();
}

int TALScrollBar::ThumbStart() const
{
    // Example: length 200, buttons 21, thumb 30 gives free 158; value 50 of maximum 100 gives
    // offset R(128 * 50 / 100) = 64, so the thumb starts at 85. The result is -1 when the free
    // space cannot hold the thumb, and a maximum below 1 keeps the thumb at the track start
    // without dividing by zero.
    const int free = Length() - 2 * m_buttonWidth;
    if (free <= m_scrollerWidth)
        return -1;
    const int offset = maximum() < 1 ? 0 : R(double(free - m_scrollerWidth) * value() / maximum());
    return m_buttonWidth + offset;
}

TScrollPart TALScrollBar::PartAt(const QPoint &pos) const
{
    // The arrows are tested before the track so they win at both ends; with no room for a thumb
    // the whole track counts as the part after it, so a press there pages forward.
    const int a = Along(pos);
    const int length = Length();
    if (a < 0 || a >= length)
        return spNone;
    if (a < m_buttonWidth)
        return spFirstArrow;
    if (a >= length - m_buttonWidth)
        return spSecondArrow;
    const int thumb = ThumbStart();
    if (thumb < 0)
        return spTrackAfter;
    if (a < thumb)
        return spTrackBefore;
    if (a < thumb + m_scrollerWidth)
        return spThumb;
    return spTrackAfter;
}

void TALScrollBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool vertical = orientation() == Qt::Vertical;
    const int across = vertical ? width() : height();
    // A rectangle from a to b along the bar (b exclusive), across the whole width.
    auto span = [&](int a, int b) {
        return vertical ? QRect(0, a, across, b - a) : QRect(a, 0, b - a, across);
    };
    auto fill = [&](const QImage &picture, int a, int b) {
        if (!picture.isNull() && b > a)
            DrawPicture(painter, span(a, b), picture);
    };
    if (!m_pictures.Bkg.isNull())
        DrawPicture(painter, QPointF(0, 0), m_pictures.Bkg);
    // The track is split at the thumb. Before it, Rynna1 takes at most m_rynna1 pixels and Rynna2
    // fills the rest: trackStart 21, m_rynna1 6 and thumb 85 give Rynna1 over 21..27 and Rynna2
    // over 27..85. fill skips null pictures and empty spans.
    const int length = Length();
    fill(m_pictures.Up, 0, m_buttonWidth);
    fill(m_pictures.Down, length - m_buttonWidth, length);
    const int trackStart = m_buttonWidth;
    const int trackEnd = length - m_buttonWidth;
    const int thumb = ThumbStart();
    const int beforeEnd = thumb < 0 ? trackEnd : thumb;
    const int afterStart = thumb < 0 ? trackEnd : thumb + m_scrollerWidth;
    // Track before the thumb: its start picture, then the middle stretched.
    const int r1 = qMin(trackStart + m_rynna1, beforeEnd);
    fill(m_pictures.Rynna1, trackStart, r1);
    fill(m_pictures.Rynna2, r1, beforeEnd);
    // Track after the thumb: the middle up to the end picture.
    const int r3 = qMax(afterStart, trackEnd - m_rynna3 - 1);
    fill(m_pictures.Rynna2, afterStart, r3);
    fill(m_pictures.Rynna3, r3, trackEnd);
    if (thumb < 0) {
        // Without a thumb the track still ends in its end picture.
        fill(m_pictures.Rynna3, qMax(trackStart, trackEnd - m_rynna3), trackEnd);
    } else {
        DrawStretchedKeepingEnds(painter, m_pictures.Suwak, span(thumb, thumb + m_scrollerWidth),
                                 orientation(), 5);
    }
}

void TALScrollBar::Repeat()
{
    // The part is checked against the cursor on each tick, so holding on the track stops paging
    // once the thumb reaches the cursor and starts again if the cursor moves back over the track;
    // the timer keeps running until release.
    if (m_pressedPart == spNone || PartAt(m_lastPos) != m_pressedPart) {
        return;
    }
    // After the first repeat the timer runs at its 50 ms pace.
    m_repeat.setInterval(50);
    switch (m_pressedPart) {
    case spFirstArrow:
        setValue(value() - singleStep());
        break;
    case spSecondArrow:
        setValue(value() + singleStep());
        break;
    case spTrackBefore:
        setValue(value() - pageStep());
        break;
    case spTrackAfter:
        setValue(value() + pageStep());
        break;
    default:
        break;
    }
}

void TALScrollBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractSlider::mousePressEvent(event);
        return;
    }
    // m_lastPos is also what Repeat tests the pressed part against.
    m_lastPos = event->position().toPoint();
    m_pressedPart = PartAt(m_lastPos);
    if (m_pressedPart == spThumb) {
        // m_grab is how far into the thumb the press landed, so dragging keeps that same point of
        // the thumb under the cursor.
        m_grab = Along(m_lastPos) - ThumbStart();
        setSliderDown(true);
    } else if (m_pressedPart != spNone) {
        // A click moves at once; holding the button then repeats, first after a pause so
        // that a single click is a single step.
        Repeat();
        m_repeat.start(300);
    }
    event->accept();
}

void TALScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    // The position is stored on every move, not only during a drag, because Repeat compares it
    // with the pressed part.
    m_lastPos = event->position().toPoint();
    if (m_pressedPart == spThumb) {
        // This inverts ThumbStart. Example: range 128, maximum 100, grab 10 and the cursor at 95
        // give 100 * (95 - 21 - 10) / 128 = 50. A range of 0 or less means the thumb does not fit,
        // and the move is ignored.
        const int range = Length() - 2 * m_buttonWidth - m_scrollerWidth;
        if (range > 0)
            setValue(R(double(maximum()) * (Along(m_lastPos) - m_buttonWidth - m_grab) / range));
    }
    event->accept();
}

void TALScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    // Any button release stops repeating and ends a thumb drag.
    m_repeat.stop();
    if (m_pressedPart == spThumb)
        setSliderDown(false);
    m_pressedPart = spNone;
    event->accept();
}

void TALScrollBar::sliderChange(SliderChange change)
{
    // Value, range and step changes all pass through here, so each of them repaints the bar.
    QAbstractSlider::sliderChange(change);
    update();
}
